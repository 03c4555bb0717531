/*
 * Switches the component's own object off once, at start.
 */
#include "game/ads/LoadScreenWithNativeAd_RZ.h"

#include "engine/core/SceneObject.h"

namespace game {

void LoadScreenWithNativeAd_RZ::onStart() {
    object().setActive(false);
}

}  // namespace game
