/*
 * Adds the advertising component classes to the registry it is given, one add call per class, so
 * that scene files can name them. It keeps no state and creates no component; a new advertising
 * component needs its header included above and an add line in the function below.
 */
#include "game/ads/AdsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ads/AdsInitilizer.h"
#include "game/ads/AssignAdIds_RZ.h"
#include "game/ads/CheckInternetConnectivity_RZ.h"
#include "game/ads/IntiizeLovin_RZ.h"
#include "game/ads/IntitializeAdmobAds_RZ.h"
#include "game/ads/LoadScreenWithNativeAd_RZ.h"
#include "game/ads/RewardVideoAdCaller_RZ.h"
#include "game/ads/RewardedVideoConfirmationPopup_RZ.h"
#include "game/ads/TestAdCalls.h"
#include "game/ads/WatchRewardedVideoAd_RZ.h"

namespace game {

void registerAdsComponents(engine::ComponentRegistry& registry) {
    registry.add<AssignAdIds_RZ>();
    registry.add<AdsInitilizer>();
    registry.add<CheckInternetConnectivity_RZ>();
    registry.add<IntiizeLovin_RZ>();
    registry.add<IntitializeAdmobAds_RZ>();
    registry.add<WatchRewardedVideoAd_RZ>();
    registry.add<RewardVideoAdCaller_RZ>();
    registry.add<RewardedVideoConfirmationPopup_RZ>();
    registry.add<LoadScreenWithNativeAd_RZ>();
    registry.add<TestAdCalls>();
}

}  // namespace game
