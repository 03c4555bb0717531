#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Lets scene files name PlayerStamina, StaminaBar, ObjectSway and Footsteps.
void registerPlayerComponents(engine::ComponentRegistry& registry);

}  // namespace game
