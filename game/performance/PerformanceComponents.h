#pragma once

namespace engine {
class ComponentRegistry;
}

// Lets scene files name the performance and diagnostic components.
void registerPerformanceComponents(engine::ComponentRegistry& registry);
