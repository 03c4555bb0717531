#include "engine/physics/Collider.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::onEnable() {
    PhysicsWorld::of(runtime()).addCollider(*this);
}

void Collider::onDisable() {
    // The world may already be gone while the runtime shuts down; then there is nothing to
    // leave.
    if (auto* world = runtime().findSystem<PhysicsWorld>())
        world->removeCollider(*this);
}

}  // namespace engine
