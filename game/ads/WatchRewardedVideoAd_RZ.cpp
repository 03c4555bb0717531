/*
 * Takes a request for a rewarded video from a button or popup through the connectivity check to
 * whichever ad network has a video ready. CallRewardedAd decides whether the check is needed,
 * InternetResponce continues when it answers, and CallRewardedAdPerLovin picks the network. The
 * two ad adapters, the ad configuration and the check are found through their registered
 * instances. Requesters hear of a failure through the shared callback object, which has to be set
 * before the call.
 */
#include "game/ads/WatchRewardedVideoAd_RZ.h"

#include "engine/core/Runtime.h"
#include "engine/services/Application.h"
#include "game/ads/AdsInitilizer.h"
#include "game/ads/AssignAdIds_RZ.h"
#include "game/ads/CheckInternetConnectivity_RZ.h"
#include "game/ads/FailureGuard.h"
#include "game/ads/IntiizeLovin_RZ.h"
#include "game/ads/IntitializeAdmobAds_RZ.h"
#include "game/engagement/EventReporting.h"
#include "platform/net/PingResult.h"
#include "platform/toast/Toasts.h"

namespace game {

namespace {

void reportChoice(const char* step) {
    EventReporting::MaxOrAdmob(platform::AdType::RewardedVideo, step);
}

// Looked up at each use rather than stored. Missing must not return normally, since the pointer is
// dereferenced right after it; callers therefore run inside FailureGuard::Run.
IntiizeLovin_RZ& mediationAdapter() {
    IntiizeLovin_RZ* adapter = IntiizeLovin_RZ::instance.get();
    if (!adapter)
        FailureGuard::Missing("IntiizeLovin_RZ.instance");
    return *adapter;
}

IntitializeAdmobAds_RZ& fallbackAdapter() {
    IntitializeAdmobAds_RZ* adapter = IntitializeAdmobAds_RZ::_instance.get();
    if (!adapter)
        FailureGuard::Missing("IntitializeAdmobAds_RZ._instance");
    return *adapter;
}

}  // namespace

void WatchRewardedVideoAd_RZ::SendToCallBackObject(const std::string& message) {
    if (engine::SceneObject* target = callBackObject.get())
        target->sendMessage(message);
}

void WatchRewardedVideoAd_RZ::describe(engine::ComponentTypeBuilder<WatchRewardedVideoAd_RZ>& t) {
    t.operation("CallRewardedAd", &WatchRewardedVideoAd_RZ::CallRewardedAd)
        .operation("CallRewardedAdPerLovin", &WatchRewardedVideoAd_RZ::CallRewardedAdPerLovin)
        .operation("CallToRewardedAd", &WatchRewardedVideoAd_RZ::CallToRewardedAd)
        .operation("CallAdmobeRewarded", &WatchRewardedVideoAd_RZ::CallAdmobeRewarded);
}

void WatchRewardedVideoAd_RZ::onStart() {
    // Assigned without a test for an earlier one, so the service that starts last is the
    // registered one.
    instance = engine::refTo(this);
}

bool WatchRewardedVideoAd_RZ::Online() {
    // This is the device's own report and sends nothing over the network; the ping in
    // CallRewardedAd is a separate step.
    return runtime().app().internetReachability() != engine::InternetReachability::NotReachable;
}

void WatchRewardedVideoAd_RZ::Toast(const std::string& text) {
    platform::Toasts::of(runtime()).show(text, platform::ToastLength::Long);
}

void WatchRewardedVideoAd_RZ::CallRewardedAd() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        const AssignAdIds_RZ* ids = AssignAdIds_RZ::instance.get();
        if (!ids)
            FailureGuard::Missing("AssignAdIds_RZ.instance");
        // Testing goes straight to the network choice, without the ping and without the Request
        // event that InternetResponce reports.
        if (ids->TestingInEditor) {
            CallRewardedAdPerLovin();
            return;
        }
        if (Online()) {
            CheckInternetConnectivity_RZ* check = CheckInternetConnectivity_RZ::_instance.get();
            if (!check)
                FailureGuard::Missing("CheckInternetConnectivity_RZ._instance");
            // The check may answer after this service is gone, so the callback holds a handle and
            // resolves it then instead of capturing `this`.
            engine::Ref<WatchRewardedVideoAd_RZ> self = engine::refTo(this);
            check->CheckInternetConnection(
                [self](bool reachable, const platform::PingResult& ping) {
                    if (WatchRewardedVideoAd_RZ* service = self.get())
                        service->InternetResponce(reachable, ping);
                });
            return;
        }
        SendToCallBackObject("RewardedVideoFailed");
        Toast(kNoInternet);
    });
}

void WatchRewardedVideoAd_RZ::InternetResponce(bool /*reachable*/,
                                               const platform::PingResult& /*ping*/) {
    // The check's answer is not used: a slow or failed ping still asks for the video.
    CallRewardedAdPerLovin();
    // Reported after the choice has run, so a request that ended with no video available is
    // counted as well.
    EventReporting::ReportAdEvent(platform::AdAction::Request, platform::AdType::RewardedVideo,
                                  "null", "null");
}

void WatchRewardedVideoAd_RZ::CallRewardedAdPerLovin() {
    // Has a guard of its own because it is also entered from the check's callback, when the guard
    // in CallRewardedAd has already ended, and directly from the component's operations.
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        // Tested again here: the testing path and direct calls have not tested it, and the
        // connection may have dropped while the ping ran.
        if (!Online()) {
            SendToCallBackObject("RewardedVideoFailed");
            Toast(kNoInternet);
            return;
        }
        // With the switch off the mediation adapter is never looked up, so this branch works
        // without one.
        if (!AdsInitilizer::RemoteValueAds()) {
            IntitializeAdmobAds_RZ& fallback = fallbackAdapter();
            if (fallback.HasRewardedAvaiable()) {
                fallback.ShowRewardedAd();
            } else {
                SendToCallBackObject("RewardedVideoFailed");
                Toast(kNoVideo);
            }
            return;
        }
        reportChoice("MaxRequested");
        IntiizeLovin_RZ& mediation = mediationAdapter();
        if (mediation.HasRewardedAd()) {
            mediation.ShowRewardedAd();
            reportChoice("MaxShow");
            return;
        }
        reportChoice("MaxFailed");
        // Looked up only now, so a missing fallback adapter does not matter while mediation has a
        // video to show.
        IntitializeAdmobAds_RZ& fallback = fallbackAdapter();
        if (fallback.HasRewardedAvaiable()) {
            fallback.ShowRewardedAd();
            reportChoice("AdmobShow");
            return;
        }
        reportChoice("AdmobFailed");
        SendToCallBackObject("RewardedVideoFailed");
        Toast(kNoVideo);
    });
}

}  // namespace game
