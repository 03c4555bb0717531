#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Lets scene files name the splash, loading screen, fade, scene loader, main menu and level
// selection components.
void registerFlowComponents(engine::ComponentRegistry& registry);

}  // namespace game
