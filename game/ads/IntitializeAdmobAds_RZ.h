#pragma once
// The fallback network's adapter for rewarded videos. CallAds (from the bootstrap, always)
// initialises the SDK; when it has finished, and only when the device's profile has
// ShowMaxAds, the first rewarded video is requested; then the adapter counts as initialised.
//
// Every request (CallRewardBasedVideo) first applies the child-directed setting (the global
// request configuration's under-age tag: the ad configuration's IsForFamily), makes a new
// video object for the unit (the network's test unit with AdmobTestIds, else admobRewarded),
// makes it the current one, subscribes to its events and loads it with the extra "npa" = "0"
// when the player allows personalised ads, "1" when not.
//
// The readiness question (HasRewardedAvaiable) answers false before initialisation, and false
// while there is no video object (a profile without ShowMaxAds never makes one); a current
// video that is not loaded is replaced by a new request, and the answer is false.
//
// The video's events: a failed load sends "RewardedVideoFailed" to the rewarded-video
// service's callback object; the reward sends the design service's ad event (RewardReceived,
// RewardedVideo, "admob", "GA"), sends "VideoWatches", destroys the video and requests the
// next; a close sends "RewardedVideoFailed" only when that video granted no reward (a close
// after the reward is the normal end of a watched video, not a failure). Each event writes
// its log line. The volume and time scale are left alone around these videos.
//
// CallAds, the initialisation's completion, the requests and the failed-load and reward
// handlers run inside the kit's failure guard ("function not set"); HasRewardedAvaiable and
// ShowRewardedAd have none, so their failures end the caller's operation. Registers
// `_instance` at creation. The current video object is class-wide: it belongs to the run.

#include <memory>

#include "engine/core/Component.h"
#include "game/core/SessionInstance.h"

namespace platform {
class FallbackNetwork;
class RewardedVideoAd;
struct AdError;
struct AdReward;
}  // namespace platform

namespace game {

class IntitializeAdmobAds_RZ : public engine::Component {
    KORVANE_COMPONENT(IntitializeAdmobAds_RZ)

  public:
    static inline SessionInstance<IntitializeAdmobAds_RZ> _instance;

    // The current rewarded video of the run; nullptr until the first request.
    static platform::RewardedVideoAd* rewardBasedVideo();

    bool IsInitialized = false;

    static void describe(engine::ComponentTypeBuilder<IntitializeAdmobAds_RZ>& t);

    void CallAds();
    bool HasRewardedAvaiable();
    void ShowRewardedAd();
    void CallRewardBasedVideo();
    void LoadRewardBasedVideo();
    void RequestForFamily();

  protected:
    void onCreate() override;
    void onStart() override;

  private:
    // Whether the video the handlers belong to granted its reward.
    using Granted = std::shared_ptr<bool>;

    platform::FallbackNetwork& network();
    void OnInitialized();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const platform::AdError& error);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoRewarded(const platform::AdReward& reward, const Granted& granted);
    void HandleRewardBasedVideoClosed(const Granted& granted);
};

}  // namespace game
