#pragma once
// The mediation ad network, as the game's adapter uses it for rewarded videos: the privacy
// settings, the SDK key, initialisation with a completion handler, the rewarded-video
// callbacks, and load / ready / show per unit identifier.
//
// Every callback is called from pump(), which the game's main loop calls once a frame with
// the frame's real (unscaled) seconds; never from another thread and never from inside the
// call that caused it. While a video is on screen, playback() describes it for the window's
// overlay, and closeVideo() is its close control.

#include <functional>
#include <string>

#include "platform/ads/MediationRewardedEvents.h"

namespace platform {

class AdPlayback;

class MediationNetwork {
  public:
    virtual ~MediationNetwork() = default;

    // Privacy settings; they apply to the loads asked for after the call.
    virtual void setHasUserConsent(bool consent) = 0;
    virtual void setIsAgeRestrictedUser(bool restricted) = 0;
    virtual void setSdkKey(const std::string& key) = 0;

    // Called once when initialisation has finished.
    virtual void setInitializedHandler(std::function<void()> handler) = 0;
    virtual void initializeSdk() = 0;
    virtual bool isInitialized() const = 0;

    virtual MediationRewardedEvents& rewardedEvents() = 0;
    // Asks for a rewarded video for the unit. A load asked for while one is under way for the
    // same unit, or while one is ready, is merged into it (no second outcome).
    virtual void loadRewardedAd(const std::string& unitId) = 0;
    virtual bool isRewardedAdReady(const std::string& unitId) const = 0;
    // Shows the unit's ready video; without one, the display fails (displayFailed).
    virtual void showRewardedAd(const std::string& unitId) = 0;

    // Delivers what is due after `realDeltaSeconds` more seconds of real time.
    virtual void pump(double realDeltaSeconds) = 0;
    // The video on screen, if any (owned by the network; valid until the next pump).
    virtual const AdPlayback* playback() const = 0;
    // The overlay's close control; true if a finished video was closed.
    virtual bool closeVideo() = 0;
    // The player tapped the video (the clicked event).
    virtual void clickVideo() = 0;
};

}  // namespace platform
