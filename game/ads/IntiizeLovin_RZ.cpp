/*
 * Drives the mediation SDK's rewarded videos through a cycle of load, show and reload. CallAds
 * configures and starts the SDK; its completion leads through OnSdkInitialized to
 * InitializeRewardedAds, which connects the event handlers and requests the first video. From then
 * on the handlers keep the cycle going, and each load asks the ad configuration for its unit. The
 * stored volume and time scale link two of the steps: OnRewardedAdDisplayed writes them and
 * RestoreVolumeAndTime reads them back.
 */
#include "game/ads/IntiizeLovin_RZ.h"

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "game/ads/AdsInitilizer.h"
#include "game/ads/AssignAdIds_RZ.h"
#include "game/ads/FailureGuard.h"
#include "game/ads/WatchRewardedVideoAd_RZ.h"
#include "game/engagement/EventReporting.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/MediationNetwork.h"

namespace game {

namespace {

void report(platform::AdAction action) {
    EventReporting::ReportAdEvent(action, platform::AdType::RewardedVideo, "null", "null");
}

}  // namespace

void IntiizeLovin_RZ::describe(engine::ComponentTypeBuilder<IntiizeLovin_RZ>& t) {
    // The retry in OnRewardedAdLoadFailed asks for LoadRewardedAd by this name, so the two strings
    // must stay the same.
    t.operation("CallAds", &IntiizeLovin_RZ::CallAds)
        .operation("LoadRewardedAd", &IntiizeLovin_RZ::LoadRewardedAd);
}

void IntiizeLovin_RZ::onCreate() {
    instance = engine::refTo(this);
}

platform::MediationNetwork& IntiizeLovin_RZ::network() {
    return platform::AdNetworks::of(runtime()).mediation();
}

// Throws through Missing when there is no ad configuration, so callers belong inside a guard. The
// returned reference points into the configuration component and is meant for immediate use.
const std::string& IntiizeLovin_RZ::rewardedUnit() {
    const AssignAdIds_RZ* ids = AssignAdIds_RZ::instance.get();
    if (!ids)
        FailureGuard::Missing("AssignAdIds_RZ.instance");
    return ids->LovinRewarded;
}

void IntiizeLovin_RZ::CallAds() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        const AssignAdIds_RZ* ids = AssignAdIds_RZ::instance.get();
        if (!ids)
            FailureGuard::Missing("AssignAdIds_RZ.instance");
        platform::MediationNetwork& sdk = network();
        engine::Ref<IntiizeLovin_RZ> self = engine::refTo(this);
        // The handler, consent, age restriction and key all go in before initializeSdk, so the SDK
        // starts with them known and its completion finds the handler however soon it comes.
        sdk.setInitializedHandler([self] {
            if (IntiizeLovin_RZ* adapter = self.get())
                adapter->OnSdkInitialized();
        });
        sdk.setHasUserConsent(AdsInitilizer::PersonlizedAds());
        // A family app's players are treated as children by the mediated networks too.
        sdk.setIsAgeRestrictedUser(ids->IsForFamily);
        sdk.setSdkKey(AssignAdIds_RZ::_lovinid());
        sdk.initializeSdk();
    });
}

void IntiizeLovin_RZ::OnSdkInitialized() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        engine::Log::get().info("MAX SDK Initialized");
        InitializeRewardedAds();
    });
}

void IntiizeLovin_RZ::InitializeRewardedAds() {
    // The handlers hold the adapter weakly: events that arrive after it is gone are dropped.
    engine::Ref<IntiizeLovin_RZ> self = engine::refTo(this);
    platform::MediationRewardedEvents& events = network().rewardedEvents();
    events.loaded = [self](const std::string&, const platform::AdInfo&) {
        if (IntiizeLovin_RZ* adapter = self.get())
            adapter->OnRewardedAdLoaded();
    };
    events.loadFailed = [self](const std::string&, const platform::AdError& error) {
        if (IntiizeLovin_RZ* adapter = self.get())
            adapter->OnRewardedAdLoadFailed(error);
    };
    events.displayFailed = [self](const std::string&, const platform::AdError& error,
                                  const platform::AdInfo&) {
        if (IntiizeLovin_RZ* adapter = self.get())
            adapter->OnRewardedAdDisplayFailed(error);
    };
    events.displayed = [self](const std::string&, const platform::AdInfo&) {
        if (IntiizeLovin_RZ* adapter = self.get())
            adapter->OnRewardedAdDisplayed();
    };
    // OnRewardedAdClicked has no failure guard of its own, so the call is wrapped here; the other
    // handlers guard themselves.
    events.clicked = [self](const std::string&, const platform::AdInfo& info) {
        if (IntiizeLovin_RZ* adapter = self.get())
            engine::guardedCall(*adapter, "clicked handler",
                                [adapter, &info] { adapter->OnRewardedAdClicked(info); });
    };
    events.hidden = [self](const std::string&, const platform::AdInfo&) {
        if (IntiizeLovin_RZ* adapter = self.get())
            adapter->OnRewardedAdHidden();
    };
    events.rewardReceived = [self](const std::string&, const platform::AdReward&,
                                   const platform::AdInfo&) {
        if (IntiizeLovin_RZ* adapter = self.get())
            adapter->OnRewardedAdReceivedReward();
    };
    // Comes last, so the first load's outcome finds its handlers connected.
    LoadRewardedAd();
}

void IntiizeLovin_RZ::LoadRewardedAd() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet,
                      [this] { network().loadRewardedAd(rewardedUnit()); });
}

// A missing configuration throws out of rewardedUnit; in ShowRewardedAd that ends the guarded
// lambda before a video is shown.
bool IntiizeLovin_RZ::HasRewardedAd() {
    return network().isRewardedAdReady(rewardedUnit());
}

void IntiizeLovin_RZ::ShowRewardedAd(const engine::Ref<engine::SceneObject>& /*currentObject*/) {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        if (HasRewardedAd())
            network().showRewardedAd(rewardedUnit());
        else
            engine::Log::get().info("Ad not ready");
    });
}

void IntiizeLovin_RZ::OnRewardedAdLoaded() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        engine::Log::get().info("Rewarded ad loaded");
        rewardedRetryAttempt = 0;
        report(platform::AdAction::Loaded);
    });
}

void IntiizeLovin_RZ::OnRewardedAdLoadFailed(const platform::AdError& error) {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this, &error] {
        engine::Log::get().info("Rewarded ad failed to load with error code: " + error.text());
        // Counted up before the delay is worked out: the first failure makes it 1 and waits 2^1 =
        // 2 seconds, the third makes it 3 and waits 2^3 = 8.
        ++rewardedRetryAttempt;
        // Game seconds: a paused game holds the retry.
        invoke("LoadRewardedAd", std::pow(2.0, rewardedRetryAttempt));
    });
}

void IntiizeLovin_RZ::OnRewardedAdDisplayFailed(const platform::AdError& error) {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this, &error] {
        engine::Log::get().info("Rewarded ad failed to display with error code: " + error.text());
        // LoadRewardedAd catches its own failures, so the report below is still sent if the load
        // fails. Volume and time scale are not restored here, as they are lowered only in
        // OnRewardedAdDisplayed.
        LoadRewardedAd();
        report(platform::AdAction::FailedShow);
    });
}

void IntiizeLovin_RZ::OnRewardedAdDisplayed() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        engine::Runtime& rt = runtime();
        engine::AudioListener& listener = engine::AudioListener::of(rt);
        // Both values must be saved before they are overwritten. With volume 0.8 and scale 1, 0.8
        // and 1 are stored, then 0 and 0.001 are set; in the reverse order the restore would bring
        // back silence and a frozen game.
        rt.prefs().setFloat(kVolumeKey, listener.volume());
        rt.prefs().setFloat(kTimeScaleKey, static_cast<float>(rt.time().timeScale()));
        listener.setVolume(0.0f);
        rt.time().setTimeScale(kVideoTimeScale);
        LoadRewardedAd();
        engine::Log::get().info("Rewarded ad displayed");
        report(platform::AdAction::Show);
    });
}

void IntiizeLovin_RZ::OnRewardedAdClicked(const platform::AdInfo& info) {
    engine::Log::get().info("Rewarded ad clicked" + info.text());
    report(platform::AdAction::Clicked);
}

// A watched video can run this twice, at the reward and at the hide. The stored values are read
// but not cleared, so the second run sets the same ones again.
void IntiizeLovin_RZ::RestoreVolumeAndTime() {
    engine::Runtime& rt = runtime();
    engine::AudioListener::of(rt).setVolume(rt.prefs().getFloat(kVolumeKey, 1.0f));
    rt.time().setTimeScale(rt.prefs().getFloat(kTimeScaleKey, 1.0f));
}

void IntiizeLovin_RZ::OnRewardedAdHidden() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        RestoreVolumeAndTime();
        engine::Log::get().info("Rewarded ad dismissed");
        LoadRewardedAd();
    });
}

void IntiizeLovin_RZ::OnRewardedAdReceivedReward() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        // Restored first, so the callback object handles the reward with sound and time back, and
        // a failure while sending cannot keep the game frozen.
        RestoreVolumeAndTime();
        engine::Log::get().info("Rewarded ad received reward");
        WatchRewardedVideoAd_RZ::SendToCallBackObject("VideoWatches");
        report(platform::AdAction::RewardReceived);
    });
}

}  // namespace game
