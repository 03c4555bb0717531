/*
 * Starts a rewarded video for its object and turns the outcome into the component's own events.
 * CallRewardedVideo registers the object as the service's callback object, then either opens the
 * confirmation popup or asks the service for the ad at once. The outcome comes back as
 * VideoWatches or RewardedVideoFailed, sent by name to the registered object.
 */
#include "game/ads/RewardVideoAdCaller_RZ.h"

#include "engine/core/Runtime.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "game/ads/FailureGuard.h"
#include "game/ads/WatchRewardedVideoAd_RZ.h"
#include "platform/toast/Toasts.h"

namespace game {

// The ad adapters send "VideoWatches" and "RewardedVideoFailed" as strings, so renaming either
// operation here cuts off its outcome.
void RewardVideoAdCaller_RZ::describe(engine::ComponentTypeBuilder<RewardVideoAdCaller_RZ>& t) {
    t.field("showPopup", &RewardVideoAdCaller_RZ::showPopup)
        .field("confirmationPopup", &RewardVideoAdCaller_RZ::confirmationPopup)
        .field("RewardInteger", &RewardVideoAdCaller_RZ::RewardInteger)
        .field("OnWatchVideoSuccess", &RewardVideoAdCaller_RZ::OnWatchVideoSuccess)
        .field("OnWatchVideoFailed", &RewardVideoAdCaller_RZ::OnWatchVideoFailed)
        .operation("CallRewardedVideo", &RewardVideoAdCaller_RZ::CallRewardedVideo)
        .operation("CallRewardedVideoLovin", &RewardVideoAdCaller_RZ::CallRewardedVideoLovin)
        .operation("VideoWatches", &RewardVideoAdCaller_RZ::VideoWatches)
        .operation("RewardedVideoFailed", &RewardVideoAdCaller_RZ::RewardedVideoFailed);
}

engine::SceneObject& RewardVideoAdCaller_RZ::Popup() {
    engine::SceneObject* popup = confirmationPopup.get();
    if (!popup)
        FailureGuard::Missing("RewardVideoAdCaller_RZ.confirmationPopup");
    return *popup;
}

void RewardVideoAdCaller_RZ::CallRewardedVideo() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        if (runtime().app().internetReachability() == engine::InternetReachability::NotReachable) {
            platform::Toasts::of(runtime()).show(kNoNetwork, platform::ToastLength::Long);
            OnWatchVideoFailed.invoke();
            return;
        }
        // Set before the popup branch, which returns early, so an outcome finds this object on
        // both paths. Without a network it is left unchanged.
        WatchRewardedVideoAd_RZ::callBackObject = object().ref();
        if (showPopup) {
            Popup().setActive(true);
            return;
        }
        WatchRewardedVideoAd_RZ* service = WatchRewardedVideoAd_RZ::instance.get();
        if (!service)
            FailureGuard::Missing("WatchRewardedVideoAd_RZ.instance");
        service->CallRewardedAd();
    });
}

void RewardVideoAdCaller_RZ::VideoWatches() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        OnWatchVideoSuccess.invoke();
        if (RewardInteger == 0)
            engine::Log::get().info("Set rewarded here for index 0");
        // A missing popup throws here, after the success event has already run, so the reward is
        // not held up by it.
        if (showPopup)
            Popup().setActive(false);
    });
}

// Has no guard of its own: a failure in the event leaves this method and is the sender's to
// handle.
void RewardVideoAdCaller_RZ::RewardedVideoFailed() {
    OnWatchVideoFailed.invoke();
}

}  // namespace game
