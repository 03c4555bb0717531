#pragma once
// Starts the ad networks once the device is online and reads the remote switch that decides
// whether rewarded videos try the mediation network first.
//
// CallAdsNow (wired in the scene to the privacy panel's acceptance) sets the personalised-ads
// flag from the player's stored choice, then, on real time: waits 1 s; while the device is
// offline waits 30 s more and tries again (every 31 s); once online starts the fallback
// network's adapter (IntitializeAdmobAds_RZ::_instance) and, when the device's performance
// profile has ShowMaxAds, the mediation network's (IntiizeLovin_RZ::instance); a missing
// adapter is reported through the failure guard.
// The first pass that gets that far starts the remote ad check; later passes of an offline
// start find it started (one check per bootstrap). The check waits 30 s at a time while the
// device is offline, then polls the design service's remote configuration every 2 s until it
// is ready and reads "maxexclude" once.
//
// The class-wide flags belong to the run (the current runtime's game session).

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineId.h"

namespace game {

class AdsInitilizer : public engine::Component {
    KORVANE_COMPONENT(AdsInitilizer)

  public:
    static constexpr double kFirstWait = 1.0;
    static constexpr double kOfflineWait = 30.0;
    static constexpr double kRemotePoll = 2.0;
    // The stored personalised-ads choice: 1 allowed, 0 refused; absent: not chosen yet.
    static constexpr const char* kPersonalisedKey = "PersonlizedAds";

    // The player allows personalised ads (never when the app is for families).
    static bool PersonlizedAds();
    // Rewarded videos try the mediation network first.
    static bool RemoteValueAds();
    static void SetRemoteValueAds(bool value);
    // The player's choice on the privacy panel's switch: stored for later starts, and in
    // effect at once (as false when the app is for families).
    static void SetPersonlizedAds(bool allowed);
    // Puts the stored choice in effect without storing anything: personalised only when the
    // player allowed it, never when the app is for families, not while nothing is stored.
    static void ApplyStoredPersonlizedAds();

    static void describe(engine::ComponentTypeBuilder<AdsInitilizer>& t);

    void CallAdsNow();
    // Whether a remote ad check is running (one at a time).
    bool RemoteAdCheckRunning() const;

  private:
    engine::Routine StartSequence();
    engine::Routine RemoteAdCheck();
    void StartNetworks();
    void StartRemoteAdCheck();
    bool Online();

    engine::RoutineId remoteCheck_{};
    bool remoteCheckStarted_ = false;
};

}  // namespace game
