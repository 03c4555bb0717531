#pragma once

#include "engine/math/Math.h"
#include "engine/reflect/FieldList.h"

namespace engine {

class ParticleRandom;

// Where particles are born and which way they start: a cone around the emitter's forward
// axis (+Z of its object, like the rest of the engine). A particle starts on the cone's base,
// a disc of `radius` around the object's origin, and leans outwards by up to `angle` in
// proportion to how far from the centre it starts; with a tiny radius the cone is a nozzle
// spraying within `angle` of +Z. Disabled, every particle starts at the origin along +Z.
// The object's scale does not change the shape.
struct ParticleShapeModule {
    bool enabled = true;
    float angle = 25.0f;  // half-angle of the cone in degrees, 0..90
    float radius = 1.0f;  // metres

    static void describeFields(FieldList<ParticleShapeModule>& fields);

    struct Sample {
        Vec3 offset{0.0f};                 // from the emitter's origin, emitter space
        Vec3 direction{0.0f, 0.0f, 1.0f};  // unit, emitter space
    };
    Sample sample(ParticleRandom& random) const;
};

}  // namespace engine
