#pragma once
// What a network tells about the ad an event is about: which network served it, for which
// unit, and what it earned. text() is the form the game writes into its logs.

#include <sstream>
#include <string>

namespace platform {

struct AdInfo {
    std::string network;
    std::string unitId;
    double revenue = 0.0;

    std::string text() const {
        std::ostringstream out;
        out << "[network: " << network << ", unit: " << unitId << ", revenue: " << revenue << "]";
        return out.str();
    }
};

}  // namespace platform
