#pragma once

namespace engine {
class ComponentRegistry;
}

// Lets scene files name PerformanceAdapter.
void registerPerformanceComponents(engine::ComponentRegistry& registry);
