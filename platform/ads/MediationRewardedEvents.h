#pragma once
// The rewarded-video callbacks of the mediation network, one per event it reports. The game
// fills the ones it listens to; an empty one is not called. Each gets the unit identifier the
// event is about.

#include <functional>
#include <string>

#include "platform/ads/AdError.h"
#include "platform/ads/AdInfo.h"
#include "platform/ads/AdReward.h"

namespace platform {

struct MediationRewardedEvents {
    using InfoHandler = std::function<void(const std::string& unitId, const AdInfo&)>;

    InfoHandler loaded;
    std::function<void(const std::string& unitId, const AdError&)> loadFailed;
    std::function<void(const std::string& unitId, const AdError&, const AdInfo&)> displayFailed;
    InfoHandler displayed;
    InfoHandler clicked;
    InfoHandler hidden;
    std::function<void(const std::string& unitId, const AdReward&, const AdInfo&)> rewardReceived;
    InfoHandler revenuePaid;
};

}  // namespace platform
