#pragma once

namespace engine {
class ComponentRegistry;
}

// Lets scene files name the component that tunes objects to the device profile.
void registerPerformanceComponents(engine::ComponentRegistry& registry);
