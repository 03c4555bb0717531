/*
 * Keeps the list of live particle systems and drives them through each frame in two passes.
 * afterUpdate() first steps the systems that are alive, which may queue emissions on one another,
 * then flushes those queues. Particles made by the second pass therefore first move on the next
 * frame.
 */
#include "engine/particles/ParticleWorld.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CollisionQuery.h"

#if __has_include("engine/physics/PhysicsWorld.h")
#include "engine/physics/PhysicsWorld.h"
#define KORVANE_PARTICLES_HAVE_PHYSICS_WORLD 1
#endif

namespace engine {

ParticleWorld::ParticleWorld(Runtime& runtime) : runtime_(runtime) {}

ParticleWorld& ParticleWorld::of(Runtime& runtime) {
    return runtime.system<ParticleWorld>();
}

// The override wins over the physics world. Null means there is nothing to collide with, and
// particles then fly straight on.
CollisionQuery* ParticleWorld::collisionQuery() {
    if (override_)
        return override_;
#ifdef KORVANE_PARTICLES_HAVE_PHYSICS_WORLD
    return &PhysicsWorld::of(runtime_);
#else
    return nullptr;
#endif
}

void ParticleWorld::add(ParticleSystem& system) {
    // Removing first keeps a system from being listed, and so stepped, twice; it rejoins at the
    // end.
    remove(system);
    systems_.push_back(refTo(&system));
}

void ParticleWorld::remove(ParticleSystem& system) {
    std::erase_if(systems_, [&system](const Ref<ParticleSystem>& ref) {
        // Empty references are swept out along the way.
        return ref.empty() || ref.get() == &system;
    });
}

std::vector<ParticleSystem*> ParticleWorld::systems() const {
    std::vector<ParticleSystem*> live;
    for (const Ref<ParticleSystem>& ref : systems_) {
        if (ParticleSystem* s = ref.get())
            live.push_back(s);
    }
    return live;
}

void ParticleWorld::afterUpdate(Runtime& runtime) {
    const auto seconds = static_cast<float>(runtime.time().deltaTime());
    if (!(seconds > 0.0f))
        return;
    // A copy: a collision receiver may enable or disable systems while we walk the list.
    const std::vector<Ref<ParticleSystem>> stepping = systems_;
    CollisionQuery* query = nullptr;
    // A separate flag, because null is also a valid answer and would otherwise be looked up again
    // for each system.
    bool queryResolved = false;
    for (const Ref<ParticleSystem>& ref : stepping) {
        ParticleSystem* s = ref.get();
        if (!s || !s->isLive() || !s->isAlive())
            continue;
        // The physics world is asked for only when some particles collide.
        if (s->collision.enabled && !queryResolved) {
            query = collisionQuery();
            queryResolved = true;
        }
        s->step(seconds, s->collision.enabled ? query : nullptr);
    }
    // isAlive() is not asked here: a sub-emitter target that never played has no particles until
    // this very call gives it some.
    for (const Ref<ParticleSystem>& ref : stepping) {
        if (ParticleSystem* s = ref.get(); s && s->isLive())
            s->flushQueuedEmissions();
    }
}

}  // namespace engine
