#pragma once
// The fallback ad network, as the game's adapter uses it for rewarded videos: initialisation
// with a completion callback, the global request configuration (the under-age tag), and
// rewarded-video objects (RewardedVideoAd) that are loaded with an AdRequest.
//
// Every callback comes from pump(), called once a frame by the game's main loop with the
// frame's real seconds. playback() describes the video on screen for the window's overlay and
// closeVideo() is its close control.

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/RequestConfiguration.h"
#include "platform/ads/RewardedVideoAd.h"

namespace platform {

class AdPlayback;

class FallbackNetwork {
  public:
    // The network's unit identifier for test videos, which always serve test ads.
    static constexpr const char* kTestRewardedUnitId = "test/rewarded-video";

    virtual ~FallbackNetwork() = default;

    virtual void initialize(std::function<void()> onComplete) = 0;
    virtual bool isInitialized() const = 0;
    virtual void setRequestConfiguration(const RequestConfiguration& configuration) = 0;
    virtual const RequestConfiguration& requestConfiguration() const = 0;
    virtual std::unique_ptr<RewardedVideoAd> createRewardedVideo(const std::string& unitId) = 0;

    virtual void pump(double realDeltaSeconds) = 0;
    virtual const AdPlayback* playback() const = 0;
    virtual bool closeVideo() = 0;
};

}  // namespace platform
