#pragma once

#include "engine/math/Math.h"

namespace engine {

// How to get a shape out of a collider it overlaps: move it `distance` metres along
// `direction` (a unit vector).
struct Penetration {
    Vec3 direction{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
};

}  // namespace engine
