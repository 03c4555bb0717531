#pragma once
// One rewarded video of the fallback network, made for a unit identifier by
// FallbackNetwork::createRewardedVideo and owned by whoever asked for it. Load it with a
// request, ask whether it is loaded, show it; its events tell what happened, always from the
// network's pump on the main loop. After destroy() (or when the object goes) it reports
// nothing more, though a video it put on screen stays there until it is closed.

#include <functional>
#include <string>

#include "platform/ads/AdError.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdReward.h"

namespace platform {

class RewardedVideoAd {
  public:
    struct Events {
        std::function<void()> loaded;
        std::function<void(const AdError&)> failedToLoad;
        std::function<void()> opening;
        std::function<void(const AdReward&)> userEarnedReward;
        std::function<void()> closed;
    };

    virtual ~RewardedVideoAd() = default;

    virtual const std::string& unitId() const = 0;
    virtual Events& events() = 0;
    // Starts loading; a load asked for while one is under way or loaded is ignored.
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Shows the loaded video; nothing happens when it is not loaded.
    virtual void show() = 0;
    virtual void destroy() = 0;
};

}  // namespace platform
