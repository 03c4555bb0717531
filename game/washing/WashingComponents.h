#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Lets scene files name the washing components: activation switch, washable, progress
// display, remaining-dirt preview and hit fade.
void registerWashingComponents(engine::ComponentRegistry& registry);

}  // namespace game
