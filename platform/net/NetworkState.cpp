/*
 * Judges whether the machine has a network from local state, without sending anything. online()
 * looks for a default route in the route table first, and falls back to the interface list when
 * the file cannot be opened or holds no such route, as on a machine with IPv6 alone.
 */
#include "platform/net/NetworkState.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace platform {

bool NetworkState::hasDefaultRoute(std::string_view routeTable) {
    std::istringstream lines{std::string(routeTable)};
    std::string line;
    std::getline(lines, line);  // the heading
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags, refCount, use, metric, mask;
        // A row with fewer than eight fields, such as a blank line, is skipped and the search goes
        // on.
        if (!(fields >> iface >> destination >> gateway >> flags >> refCount >> use >> metric >>
              mask))
            continue;
        unsigned long flagBits = 0;
        try {
            // The flags are hexadecimal: "0003" gives 3, whose lowest bit is set, so that route is
            // up. stoul throws on text that is no number.
            flagBits = std::stoul(flags, nullptr, 16);
        } catch (const std::exception&) {
            continue;
        }
        constexpr unsigned long kRouteUp = 0x1;
        if (destination == "00000000" && mask == "00000000" && (flagBits & kRouteUp) != 0)
            return true;
    }
    return false;
}

bool NetworkState::hasUpNonLoopbackInterface() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return false;
    bool found = false;
    for (const ifaddrs* a = list; a && !found; a = a->ifa_next) {
        // getifaddrs can list an interface without an address; its ifa_addr is null and must be
        // ruled out before the family is read.
        if (!a->ifa_addr)
            continue;
        const int family = a->ifa_addr->sa_family;
        const unsigned flags = a->ifa_flags;
        found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) &&
                (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(list);
    return found;
}

bool NetworkState::online(const std::filesystem::path& routeTable) {
    std::ifstream in(routeTable);
    if (in) {
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        if (hasDefaultRoute(text))
            return true;
    }
    return hasUpNonLoopbackInterface();
}

}  // namespace platform
