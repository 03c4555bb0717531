#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"

namespace engine {

class CollisionQuery;
class ParticleSystem;
class Runtime;

// Steps the runtime's particle systems: once per frame, after the per-frame steps, routines
// and delayed calls, every live system that is playing or still has particles moves by the
// frame's scaled time (nothing moves at time scale 0), in the order the systems became live.
// Each system's collisions are reported right after its own step; emissions that sub-emitter
// events asked for appear once every system has stepped, at the points where they happened.
class ParticleWorld : public RuntimeSystem {
  public:
    static constexpr SystemSlot kSlot = SystemSlot::Particles;
    explicit ParticleWorld(Runtime& runtime);

    // The runtime's particle world, made on first use.
    static ParticleWorld& of(Runtime& runtime);

    // Where particles collide: the query set here (not owned; it must outlive its use), or,
    // with none set (nullptr), the runtime's physics world.
    void setCollisionQuery(CollisionQuery* query) { override_ = query; }
    CollisionQuery* collisionQuery();

    void afterUpdate(Runtime& runtime) override;

    // Called by particle systems as they become live and stop being live.
    void add(ParticleSystem& system);
    void remove(ParticleSystem& system);
    // The live systems, in the order they became live (what a renderer draws).
    std::vector<ParticleSystem*> systems() const;
    std::size_t systemCount() const { return systems_.size(); }

  private:
    Runtime& runtime_;
    CollisionQuery* override_ = nullptr;
    std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace engine
