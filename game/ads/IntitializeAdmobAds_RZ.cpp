/*
 * Requests, shows and replaces the fallback network's rewarded videos, one current video at a
 * time. CallAds starts the SDK, OnInitialized may make the first request, and CallRewardBasedVideo
 * builds each video, whether asked for at initialisation, by HasRewardedAvaiable or after a
 * reward. The current video lives in the game session rather than in the component, which is how
 * the static rewardBasedVideo can reach it. Outcomes go out through WatchRewardedVideoAd_RZ as
 * messages by name.
 */
#include "game/ads/IntitializeAdmobAds_RZ.h"

#include <charconv>
#include <string>
#include <utility>

#include "engine/core/GuardedCall.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "game/ads/AdsInitilizer.h"
#include "game/ads/AssignAdIds_RZ.h"
#include "game/ads/FailureGuard.h"
#include "game/ads/WatchRewardedVideoAd_RZ.h"
#include "game/core/GameSession.h"
#include "game/performance/PerformanceSettings.h"
#include "platform/ads/AdError.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdReward.h"
#include "platform/ads/FallbackNetwork.h"
#include "platform/ads/RewardedVideoAd.h"
#include "platform/analytics/Analytics.h"

namespace game {

namespace {

// The run's current rewarded video (owned here, for the whole run).
struct CurrentVideo {
    std::unique_ptr<platform::RewardedVideoAd> video;
};

// Null when no session is current, which lets rewardBasedVideo answer nullptr instead of failing.
CurrentVideo* currentVideo() {
    GameSession* session = GameSession::current();
    return session ? &session->state<CurrentVideo>() : nullptr;
}

// Gives the shortest text that reads back as the same number: 10.0 becomes "10", 0.5 becomes
// "0.5". Such text fits the 64 characters with room to spare, and since to_chars writes no
// terminator, the string's end comes from result.ptr.
std::string amountText(double amount) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, amount);
    return std::string(buffer, result.ptr);
}

// Throws instead of returning null, so it has to be called under a guard; RequestForFamily has
// none and relies on the one in CallRewardBasedVideo.
const AssignAdIds_RZ& adIds() {
    const AssignAdIds_RZ* ids = AssignAdIds_RZ::instance.get();
    if (!ids)
        FailureGuard::Missing("AssignAdIds_RZ.instance");
    return *ids;
}

}  // namespace

// The pointer is borrowed from the session: the next request destroys the object behind it, so
// fetch it anew instead of keeping it.
platform::RewardedVideoAd* IntitializeAdmobAds_RZ::rewardBasedVideo() {
    const CurrentVideo* current = currentVideo();
    return current ? current->video.get() : nullptr;
}

void IntitializeAdmobAds_RZ::describe(engine::ComponentTypeBuilder<IntitializeAdmobAds_RZ>& t) {
    t.operation("CallAds", &IntitializeAdmobAds_RZ::CallAds)
        .operation("LoadRewardBasedVideo", &IntitializeAdmobAds_RZ::LoadRewardBasedVideo);
}

void IntitializeAdmobAds_RZ::onCreate() {
    _instance = engine::refTo(this);
}

void IntitializeAdmobAds_RZ::onStart() {
    IsInitialized = false;
}

platform::FallbackNetwork& IntitializeAdmobAds_RZ::network() {
    return platform::AdNetworks::of(runtime()).fallback();
}

void IntitializeAdmobAds_RZ::CallAds() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        engine::Ref<IntitializeAdmobAds_RZ> self = engine::refTo(this);
        // The completion may come after CallAds has returned and its guard is gone, so
        // OnInitialized brings its own.
        network().initialize([self] {
            if (IntitializeAdmobAds_RZ* adapter = self.get())
                adapter->OnInitialized();
        });
    });
}

void IntitializeAdmobAds_RZ::OnInitialized() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        // A failed request is caught inside CallRewardBasedVideo, so the flag below is set all the
        // same and the adapter still counts as initialised.
        if (PerformanceSettings::CurrentProfile().ShowMaxAds)
            CallRewardBasedVideo();
        IsInitialized = true;
    });
}

void IntitializeAdmobAds_RZ::RequestForFamily() {
    // Starts from the configuration in force and writes it back, so the network's other request
    // settings are kept.
    platform::RequestConfiguration configuration = network().requestConfiguration();
    configuration.tagForUnderAgeOfConsent = adIds().IsForFamily;
    network().setRequestConfiguration(configuration);
}

void IntitializeAdmobAds_RZ::LoadRewardBasedVideo() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] { CallRewardBasedVideo(); });
}

void IntitializeAdmobAds_RZ::CallRewardBasedVideo() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        const AssignAdIds_RZ& ids = adIds();
        RequestForFamily();
        const std::string unit =
            ids.AdmobTestIds ? platform::FallbackNetwork::kTestRewardedUnitId : ids.admobRewarded;
        CurrentVideo& current = GameSession::of(runtime()).state<CurrentVideo>();
        current.video = network().createRewardedVideo(unit);
        platform::RewardedVideoAd& video = *current.video;

        // The handlers hold the adapter weakly; the flag is this video's own.
        engine::Ref<IntitializeAdmobAds_RZ> self = engine::refTo(this);
        // Starts false and is shared by the reward and close handlers below. A fresh one per
        // request keeps the reward for one video from hiding the early close of the next.
        Granted granted = std::make_shared<bool>(false);
        platform::RewardedVideoAd::Events& events = video.events();
        // The loaded, opening and closed handlers have no failure guard of their own and are
        // wrapped in guardedCall; the failed-load and reward handlers guard themselves.
        events.loaded = [self] {
            if (IntitializeAdmobAds_RZ* adapter = self.get())
                engine::guardedCall(*adapter, "loaded handler",
                                    [adapter] { adapter->HandleRewardBasedVideoLoaded(); });
        };
        events.failedToLoad = [self](const platform::AdError& error) {
            if (IntitializeAdmobAds_RZ* adapter = self.get())
                adapter->HandleRewardBasedVideoFailedToLoad(error);
        };
        events.opening = [self] {
            if (IntitializeAdmobAds_RZ* adapter = self.get())
                engine::guardedCall(*adapter, "opening handler",
                                    [adapter] { adapter->HandleRewardBasedVideoOpened(); });
        };
        events.userEarnedReward = [self, granted](const platform::AdReward& reward) {
            if (IntitializeAdmobAds_RZ* adapter = self.get())
                adapter->HandleRewardBasedVideoRewarded(reward, granted);
        };
        events.closed = [self, granted] {
            if (IntitializeAdmobAds_RZ* adapter = self.get())
                engine::guardedCall(*adapter, "closed handler", [adapter, &granted] {
                    adapter->HandleRewardBasedVideoClosed(granted);
                });
        };

        platform::AdRequest request;
        request.addExtra("npa", AdsInitilizer::PersonlizedAds() ? "0" : "1");
        // Loading starts only after the handlers are attached, so they are there for its outcome.
        video.load(request);
    });
}

bool IntitializeAdmobAds_RZ::HasRewardedAvaiable() {
    if (!IsInitialized)
        return false;
    platform::RewardedVideoAd* video = rewardBasedVideo();
    // No video object at all (a profile that never requests one): no video to show.
    if (!video)
        return false;
    if (video->isLoaded())
        return true;
    // The request may replace the object `video` points to, so the pointer must not be used after
    // it.
    CallRewardBasedVideo();
    return false;
}

void IntitializeAdmobAds_RZ::ShowRewardedAd() {
    platform::RewardedVideoAd* video = rewardBasedVideo();
    // Missing does not return, so show() is reached only with a video object. Whether that video
    // is loaded is not checked here; HasRewardedAvaiable answers that.
    if (!video)
        FailureGuard::Missing("IntitializeAdmobAds_RZ.rewardBasedVideo");
    video->show();
}

void IntitializeAdmobAds_RZ::HandleRewardBasedVideoLoaded() {
    engine::Log::get().info("HandleRewardBasedVideoLoaded event received");
}

void IntitializeAdmobAds_RZ::HandleRewardBasedVideoFailedToLoad(const platform::AdError& error) {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [&error] {
        WatchRewardedVideoAd_RZ::SendToCallBackObject("RewardedVideoFailed");
        engine::Log::get().info("HandleRewardBasedVideoFailedToLoad event received with message: " +
                                error.text());
    });
}

void IntitializeAdmobAds_RZ::HandleRewardBasedVideoOpened() {
    engine::Log::get().info("HandleRewardBasedVideoOpened event received");
}

void IntitializeAdmobAds_RZ::HandleRewardBasedVideoRewarded(const platform::AdReward& reward,
                                                            const Granted& granted) {
    *granted = true;
    // The flag is raised ahead of the guarded part: even if a step in it fails, a close that
    // follows is not announced as a failed video.
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this, &reward] {
        platform::Analytics::of(runtime()).design().addAdEvent(
            platform::AdAction::RewardReceived, platform::AdType::RewardedVideo, "admob", "GA");
        WatchRewardedVideoAd_RZ::SendToCallBackObject("VideoWatches");
        engine::Log::get().info("HandleRewardBasedVideoRewarded event received for " +
                                amountText(reward.amount) + " " + reward.label);
        // A watched video is used up: it reports nothing more, and the next one is requested.
        CurrentVideo& current = GameSession::of(runtime()).state<CurrentVideo>();
        if (current.video)
            current.video->destroy();
        LoadRewardBasedVideo();
    });
}

// Requests no new video itself; HasRewardedAvaiable does that when it finds the current one not
// loaded.
void IntitializeAdmobAds_RZ::HandleRewardBasedVideoClosed(const Granted& granted) {
    // A close after the reward is how a watched video ends; only a video closed without its
    // reward has failed the player.
    if (!*granted)
        WatchRewardedVideoAd_RZ::SendToCallBackObject("RewardedVideoFailed");
    engine::Log::get().info("HandleRewardBasedVideoClosed event received");
}

}  // namespace game
