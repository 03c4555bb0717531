/*
 * Hands the first-person controller type to the component registry it is given, adding nothing
 * else.
 */
#include "engine/character/CharacterComponents.h"

#include "engine/character/FirstPersonController.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void registerCharacterComponents(ComponentRegistry& registry) {
    registry.add<FirstPersonController>();
}

}  // namespace engine
