#pragma once

#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class ParticleSystem;

// One particle meeting a collider, as reported to ParticleCollisionReceiver components.
struct ParticleCollision {
    ParticleSystem* system = nullptr;  // the emitter; borrowed for the call
    RaycastHit hit;                    // the surface: collider, point, normal, uv, triangle
    Vec3 velocity{0.0f};               // the particle's velocity as it arrived, m/s
    Vec3 position{0.0f};               // the particle's centre as it touched the surface
};

}  // namespace engine
