#include "game/ads/AdsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ads/AdsInitilizer.h"
#include "game/ads/AssignAdIds_RZ.h"
#include "game/ads/CheckInternetConnectivity_RZ.h"

namespace game {

void registerAdsComponents(engine::ComponentRegistry& registry) {
    registry.add<AssignAdIds_RZ>();
    registry.add<AdsInitilizer>();
    registry.add<CheckInternetConnectivity_RZ>();
}

}  // namespace game
