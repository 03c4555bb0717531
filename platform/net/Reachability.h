#pragma once
// The internet reachability the game sees: the command line's --offline wins, then the
// setting ("offline" / "online"), then the system's network state (NetworkState), read
// afresh at each question so a cable pulled mid-run is noticed. Reported in the engine's
// terms; a desktop's network counts as the local area network.

#include <functional>

#include "engine/services/AppSettings.h"
#include "platform/net/NetworkSettings.h"

namespace platform {

class Reachability {
  public:
    // systemOnline: asks the machine; NetworkState::online unless a test gives another.
    Reachability(ReachabilityOverride setting, bool offlineFlag,
                 std::function<bool()> systemOnline = {});

    engine::InternetReachability current() const;
    bool reachable() const { return current() != engine::InternetReachability::NotReachable; }

  private:
    ReachabilityOverride setting_;
    bool offlineFlag_;
    std::function<bool()> systemOnline_;
};

}  // namespace platform
