/*
 * Adds the stamina, stamina bar, sway, footstep and look-settings component types to the registry
 * the caller passes in, and keeps no state of its own.
 */
#include "game/player/PlayerComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/player/Footsteps.h"
#include "game/player/ObjectSway.h"
#include "game/player/PlayerLookSettings.h"
#include "game/player/PlayerStamina.h"
#include "game/player/StaminaBar.h"

namespace game {

void registerPlayerComponents(engine::ComponentRegistry& registry) {
    registry.add<PlayerStamina>();
    registry.add<StaminaBar>();
    registry.add<ObjectSway>();
    registry.add<Footsteps>();
    registry.add<PlayerLookSettings>();
}

}  // namespace game
