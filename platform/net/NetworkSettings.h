#pragma once
// The game's network settings, from "network.json" in the data folder:
//
//   {"reachability": "system", "pingAddress": "9.9.9.9", "pingPort": 53,
//    "pingTimeoutSeconds": 2}
//
// "reachability" is "system" (ask the machine, the default), "offline" (never reachable) or
// "online" (always reachable). The ping goes to an IPv4 address; its TCP fallback connects
// to pingPort. A missing file or member gives the default; an unusable one a warning naming
// file and member, and the default.

#include <filesystem>
#include <string>

namespace platform {

enum class ReachabilityOverride { System, Offline, Online };

struct NetworkSettings {
    static constexpr const char* kFileName = "network.json";

    ReachabilityOverride reachability = ReachabilityOverride::System;
    std::string pingAddress = "9.9.9.9";  // a public DNS server
    int pingPort = 53;
    double pingTimeoutSeconds = 2.0;

    static NetworkSettings read(const std::filesystem::path& file);
};

}  // namespace platform
