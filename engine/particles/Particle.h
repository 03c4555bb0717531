#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine {

// One live particle, in world space: what a renderer draws.
struct Particle {
    Vec3 position{0.0f};  // metres
    Vec3 velocity{0.0f};  // metres per second
    float size = 1.0f;    // diameter, metres
    Color color = Color::white();
    float age = 0.0f;       // seconds since birth (collisions with lifetimeLoss age it faster)
    float lifetime = 1.0f;  // the age at which it dies

    // 0 at birth, 1 at death.
    float normalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

}  // namespace engine
