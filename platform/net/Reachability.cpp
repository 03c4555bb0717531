/*
 * Reduces the command-line flag, the setting and the system check to one answer, the first that
 * decides winning; nothing is cached between calls.
 */
#include "platform/net/Reachability.h"

#include <utility>

#include "platform/net/NetworkState.h"

namespace platform {

Reachability::Reachability(ReachabilityOverride setting, bool offlineFlag,
                           std::function<bool()> systemOnline)
    : setting_(setting), offlineFlag_(offlineFlag), systemOnline_(std::move(systemOnline)) {
    if (!systemOnline_)
        systemOnline_ = [] { return NetworkState::online(); };
}

engine::InternetReachability Reachability::current() const {
    using engine::InternetReachability;
    if (offlineFlag_ || setting_ == ReachabilityOverride::Offline)
        return InternetReachability::NotReachable;
    // The system is asked last, so a forced answer never calls systemOnline_.
    if (setting_ == ReachabilityOverride::Online || systemOnline_())
        return InternetReachability::ReachableViaLocalAreaNetwork;
    return InternetReachability::NotReachable;
}

}  // namespace platform
