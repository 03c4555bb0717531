#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Lets scene files name the gameplay handler, the UI controller, the level references, the
// level adapter and the level scripts.
void registerGameplayComponents(engine::ComponentRegistry& registry);

}  // namespace game
