#pragma once

#include "engine/math/Math.h"

namespace engine {

// Where a walking capsule is and how it stands, carried from one physics step to the next.
struct MoverState {
    Vec3 feet{0.0f};
    bool grounded = false;
    // The floor's surface normal while grounded.
    Vec3 groundNormal{0.0f, 1.0f, 0.0f};
    // Metres per second along +Y; only gravity changes it, and only while airborne.
    float verticalSpeed = 0.0f;
};

}  // namespace engine
