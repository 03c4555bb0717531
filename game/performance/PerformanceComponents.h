#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Lets scene files name the component that tunes objects to the device profile.
void registerPerformanceComponents(engine::ComponentRegistry& registry);

}  // namespace game
