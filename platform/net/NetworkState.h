#pragma once
// Whether the machine is on a network that may reach the internet, from the system's own
// state: a default route in the IPv4 routing table (/proc/net/route), or else any interface
// that is up and running, is not the loopback and has an address. Neither says the internet
// answers (the ping does); they say whether it is worth trying.

#include <filesystem>
#include <string_view>

namespace platform {

class NetworkState {
  public:
    static constexpr const char* kRouteTable = "/proc/net/route";

    // True if the table (the text of /proc/net/route) holds a default route that is up:
    // destination 00000000, mask 00000000, the RTF_UP flag.
    static bool hasDefaultRoute(std::string_view routeTable);
    // True if an interface other than the loopback is up and running with an address.
    static bool hasUpNonLoopbackInterface();
    // A default route in the file, or else an up non-loopback interface.
    static bool online(const std::filesystem::path& routeTable = kRouteTable);
};

}  // namespace platform
