/*
 * Holds the run's two ad flags and drives the delayed start of the ad networks. The flags live in
 * the game session, so the static getters and setters work without an instance of the component.
 * CallAdsNow sets the personalised flag and starts a routine that waits for a connection; that
 * routine starts the network adapters and a second routine, which sets the mediation-first flag
 * from the remote configuration.
 */
#include "game/ads/AdsInitilizer.h"

#include "engine/core/Runtime.h"
#include "engine/routine/Waits.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "game/ads/AssignAdIds_RZ.h"
#include "game/ads/FailureGuard.h"
#include "game/ads/IntiizeLovin_RZ.h"
#include "game/ads/IntitializeAdmobAds_RZ.h"
#include "game/core/GameSession.h"
#include "game/performance/PerformanceSettings.h"
#include "platform/analytics/Analytics.h"
#include "platform/net/Connectivity.h"

namespace game {

namespace {

// The getters below return these same defaults when there is no session, so a change here must be
// made there too.
struct AdFlags {
    bool personalised = false;
    bool remoteValueAds = true;
};

// Null while no session is current; each caller checks for that, and the setters then do nothing.
AdFlags* flags() {
    GameSession* session = GameSession::current();
    return session ? &session->state<AdFlags>() : nullptr;
}

}  // namespace

bool AdsInitilizer::PersonlizedAds() {
    const AdFlags* f = flags();
    return f ? f->personalised : false;
}

bool AdsInitilizer::RemoteValueAds() {
    const AdFlags* f = flags();
    return f ? f->remoteValueAds : true;
}

void AdsInitilizer::SetRemoteValueAds(bool value) {
    if (AdFlags* f = flags())
        f->remoteValueAds = value;
}

void AdsInitilizer::SetPersonlizedAds(bool allowed) {
    engine::Runtime* runtime = engine::Runtime::current();
    AdFlags* f = flags();
    if (!runtime || !f)
        return;
    runtime->prefs().setInt(kPersonalisedKey, allowed ? 1 : 0);
    // Storage receives the player's raw choice, and the family rule masks just the flag in effect:
    // allowed = true in a family app stores 1 but leaves the flag false. A missing configuration
    // counts as not for families.
    const AssignAdIds_RZ* ids = AssignAdIds_RZ::instance.get();
    f->personalised = allowed && !(ids && ids->IsForFamily);
}

void AdsInitilizer::ApplyStoredPersonlizedAds() {
    engine::Runtime* runtime = engine::Runtime::current();
    AdFlags* f = flags();
    if (!runtime || !f)
        return;
    const engine::Preferences& prefs = runtime->prefs();
    const AssignAdIds_RZ* ids = AssignAdIds_RZ::instance.get();
    // With no family rule in force, a stored 1 gives true, while a stored 0 or an absent key gives
    // false.
    f->personalised = !(ids && ids->IsForFamily) && prefs.hasKey(kPersonalisedKey) &&
                      prefs.getInt(kPersonalisedKey) == 1;
}

void AdsInitilizer::describe(engine::ComponentTypeBuilder<AdsInitilizer>& t) {
    t.operation("CallAdsNow", &AdsInitilizer::CallAdsNow);
}

void AdsInitilizer::CallAdsNow() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        // Unlike the static setters, which carry on without a configuration, this start reports a
        // missing one and goes no further.
        const AssignAdIds_RZ* ids = AssignAdIds_RZ::instance.get();
        if (!ids)
            FailureGuard::Missing("AssignAdIds_RZ.instance");
        // The player's stored choice; never personalised for families, and not while the
        // player has not chosen.
        const engine::Preferences& prefs = runtime().prefs();
        GameSession::of(runtime()).state<AdFlags>().personalised =
            !ids->IsForFamily && prefs.hasKey(kPersonalisedKey) &&
            prefs.getInt(kPersonalisedKey) == 1;
        // Made now, so the application's reachability is kept current from here on.
        platform::Connectivity::of(runtime());
        // The personalised flag must be set before this point, because the adapters started by the
        // routine may read it.
        startRoutine(StartSequence());
    });
}

bool AdsInitilizer::Online() {
    return runtime().app().internetReachability() != engine::InternetReachability::NotReachable;
}

engine::Routine AdsInitilizer::StartSequence() {
    for (;;) {
        // For a device that stays offline, the connection is tested at about 1 s, 32 s and 63 s,
        // and the remote check is started at about 31 s.
        co_await engine::WaitRealSeconds{kFirstWait};
        if (Online()) {
            StartNetworks();
            StartRemoteAdCheck();
            co_return;
        }
        co_await engine::WaitRealSeconds{kOfflineWait};
        StartRemoteAdCheck();
    }
}

void AdsInitilizer::StartNetworks() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [] {
        IntitializeAdmobAds_RZ* fallback = IntitializeAdmobAds_RZ::_instance.get();
        if (!fallback)
            FailureGuard::Missing("IntitializeAdmobAds_RZ._instance");
        // Called before the mediation adapter is looked up, so a missing mediation adapter does
        // not hold back the fallback network.
        fallback->CallAds();
        // The return leaves just the guarded function; the caller still goes on to start the
        // remote check.
        if (!PerformanceSettings::CurrentProfile().ShowMaxAds)
            return;
        IntiizeLovin_RZ* mediation = IntiizeLovin_RZ::instance.get();
        if (!mediation)
            FailureGuard::Missing("IntiizeLovin_RZ.instance");
        mediation->CallAds();
    });
}

bool AdsInitilizer::RemoteAdCheckRunning() const {
    // The started flag is tested first because remoteCheck_ holds no real routine until then.
    return remoteCheckStarted_ && isRoutineRunning(remoteCheck_);
}

void AdsInitilizer::StartRemoteAdCheck() {
    // One remote ad check per bootstrap: the later passes of an offline start find it started
    // (still waiting, or already done with its one reading).
    if (remoteCheckStarted_)
        return;
    remoteCheck_ = startRoutine(RemoteAdCheck());
    remoteCheckStarted_ = true;
}

engine::Routine AdsInitilizer::RemoteAdCheck() {
    while (!Online()) {
        co_await engine::WaitRealSeconds{kOfflineWait};
    }
    platform::DesignEventService& design = platform::Analytics::of(runtime()).design();
    // Until the configuration is ready the flag keeps its present value, and the polling goes on
    // for as long as that takes.
    while (!design.isRemoteConfigsReady()) {
        co_await engine::WaitRealSeconds{kRemotePoll};
    }
    const std::string value = design.getRemoteConfigsValueAsString("maxexclude", "0");
    // The value is compared as text, and "1" alone turns mediation-first off. An absent setting
    // reads as "0", and any other text, such as "true", also leaves it on.
    if (value == "0") {
        engine::Log::get().info("remote value 0");
        SetRemoteValueAds(true);
    } else if (value == "1") {
        engine::Log::get().info("remote value 1 ");
        SetRemoteValueAds(false);
    } else {
        SetRemoteValueAds(true);
    }
}

}  // namespace game
