#pragma once
// How a simulated ad network behaves, one set per network, read from "ad-networks.json" in the
// data folder:
//
//   {
//     "mediation": {"initSeconds": 0.5, "loadSeconds": 1.5, "fillRate": 1.0,
//                   "loadError": {"code": 204, "message": "No fill"},
//                   "displayFailureRate": 0.0, "videoSeconds": 15, "seed": 1,
//                   "revenue": 0.01},
//     "fallback":  {...}
//   }
//
// Every member may be left out (its default below), and so may a network or the whole file:
// without a file, both networks initialise, load and fill. Rates are chances from 0 to 1 drawn
// from dice seeded with `seed`, so a run repeats. A file that cannot be read, or a member of
// the wrong kind or out of range, is reported as one warning naming file and member, and the
// default is used.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/ads/AdError.h"

namespace platform {

struct AdNetworkSettings {
    static constexpr const char* kFileName = "ad-networks.json";

    double initSeconds = 0.5;           // from initialise to its completion
    double loadSeconds = 1.0;           // from a load request to its outcome
    double fillRate = 1.0;              // chance that a load fills
    AdError loadError{204, "No fill"};  // what a load that does not fill reports
    double displayFailureRate = 0.0;    // chance that showing a loaded ad fails
    double videoSeconds = 15.0;         // length of a rewarded video
    std::uint32_t seed = 1;
    double revenue = 0.01;  // what one shown ad earns

    // The settings of one network ("mediation", "fallback") from the file; defaults where the
    // file, the network or a member is missing.
    static AdNetworkSettings read(const std::filesystem::path& file, const std::string& network);
};

}  // namespace platform
