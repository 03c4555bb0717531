#pragma once

namespace engine {

class ComponentRegistry;

// Makes the collider classes nameable in scene files.
void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
