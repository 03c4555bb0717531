/*
 * Adds the four tween component types and PlayAnimationExtension to the registry the caller passes
 * in. Nothing is remembered between calls, so a second registry needs a call of its own.
 */
#include "game/ui_motion/UiMotionComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui_motion/DoTweenImage.h"
#include "game/ui_motion/DoTweenPosition.h"
#include "game/ui_motion/DoTweenRotation.h"
#include "game/ui_motion/DoTweenScale.h"
#include "game/ui_motion/PlayAnimationExtension.h"

namespace game {

void registerUiMotionComponents(engine::ComponentRegistry& registry) {
    registry.add<DoTweenPosition>();
    registry.add<DoTweenRotation>();
    registry.add<DoTweenScale>();
    registry.add<DoTweenImage>();
    registry.add<PlayAnimationExtension>();
}

}  // namespace game
