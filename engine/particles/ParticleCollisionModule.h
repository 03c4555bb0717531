#pragma once

#include "engine/core/LayerMask.h"
#include "engine/physics/CollisionQuery.h"
#include "engine/reflect/FieldList.h"

namespace engine {

// Collisions of particles with the colliders of the world. Every step of a particle casts
// one ray from its old position towards its new one (the step's length plus the particle's
// radius) against `collidesWith`; trigger colliders are never hit. On a hit the particle
// stops at the contact, bounces, loses lifetime and the collision is reported.
struct ParticleCollisionModule {
    bool enabled = false;
    LayerMask collidesWith{CollisionQuery::kAllLayers};
    float radiusScale = 1.0f;   // collision radius = radiusScale × size / 2
    float lifetimeLoss = 1.0f;  // share of its lifetime a particle loses per hit (1: dies)
    float bounce = 1.0f;        // share of the speed into the surface that comes back out
    float dampen = 0.0f;        // share of the speed lost at each hit
    // Report hits to the ParticleCollisionReceiver components on the emitter's object.
    bool sendCollisionMessages = true;

    static void describeFields(FieldList<ParticleCollisionModule>& fields);
};

}  // namespace engine
