#pragma once
// The mediation network's adapter for rewarded videos. CallAds (from the bootstrap, only when
// the device's profile allows the mediation network) gives the SDK the player's consent, the
// age restriction of a family app and the run's SDK key, and initialises it. Once it is
// initialised ("MAX SDK Initialized") the adapter listens to the rewarded-video events and
// keeps one video loaded: it loads again as soon as a video is displayed and after it is
// hidden, and retries a failed load after 2, 4, 8, ... seconds of game time (a paused game
// holds the retry; a successful load starts the sequence again).
//
// While a video is on screen the game is silenced and frozen: at "displayed" the listener's
// master volume and the time scale are stored as the floats "AudioListenerVolume" and
// "timeScale" and set to 0 and 0.001; the reward and the hide both put the stored values back
// (1 where nothing is stored). The reward sends "VideoWatches" to the rewarded-video service's
// callback object, if there is one. Every step is reported (EventReporting::ReportAdEvent with
// the ad type RewardedVideo and "null", "null") and logged.
//
// The operations and handlers run inside the kit's failure guard ("function not set"), except
// HasRewardedAd, whose failure (no ad configuration) ends its caller's operation, and the
// clicked handler. Registers `instance` at creation.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/SessionInstance.h"

namespace platform {
class MediationNetwork;
struct AdError;
struct AdInfo;
}  // namespace platform

namespace engine {
class SceneObject;
}

namespace game {

class IntiizeLovin_RZ : public engine::Component {
    KORVANE_COMPONENT(IntiizeLovin_RZ)

  public:
    static constexpr const char* kVolumeKey = "AudioListenerVolume";
    static constexpr const char* kTimeScaleKey = "timeScale";
    // The time scale while a video is on screen: the game all but stands still.
    static constexpr double kVideoTimeScale = 0.001;

    static inline SessionInstance<IntiizeLovin_RZ> instance;

    // Consecutive failed loads since the last successful one.
    int rewardedRetryAttempt = 0;

    static void describe(engine::ComponentTypeBuilder<IntiizeLovin_RZ>& t);

    void CallAds();
    // Whether the SDK has a rewarded video ready for the configuration's LovinRewarded.
    bool HasRewardedAd();
    // Shows the ready video; without one only logs "Ad not ready". The object plays no part.
    void ShowRewardedAd(const engine::Ref<engine::SceneObject>& currentObject = {});
    void LoadRewardedAd();

  protected:
    void onCreate() override;

  private:
    platform::MediationNetwork& network();
    const std::string& rewardedUnit();
    void OnSdkInitialized();
    void InitializeRewardedAds();
    void OnRewardedAdLoaded();
    void OnRewardedAdLoadFailed(const platform::AdError& error);
    void OnRewardedAdDisplayFailed(const platform::AdError& error);
    void OnRewardedAdDisplayed();
    void OnRewardedAdClicked(const platform::AdInfo& info);
    void OnRewardedAdHidden();
    void OnRewardedAdReceivedReward();
    // Puts back the volume and time scale stored when the video was displayed.
    void RestoreVolumeAndTime();
};

}  // namespace game
