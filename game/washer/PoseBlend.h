#pragma once

#include "engine/math/Math.h"

namespace game {

// The interpolations the washer's pose steppers use. Both are unclamped, so an easing curve
// that overshoots 0..1 carries the pose past its markers.
namespace PoseBlend {

// a + (b - a) * k.
inline engine::Vec3 Position(const engine::Vec3& a, const engine::Vec3& b, float k) {
    return a + (b - a) * k;
}

// Component-wise interpolation of two rotations the shorter way round (b is negated when the
// two point apart), normalised; a result of zero length is the identity rotation.
inline engine::Quat Rotation(const engine::Quat& a, engine::Quat b, float k) {
    if (glm::dot(a, b) < 0.0f)
        b = -b;
    const engine::Quat q(a.w + (b.w - a.w) * k, a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k,
                         a.z + (b.z - a.z) * k);
    const float length = glm::length(q);
    if (!(length > 1e-6f))
        return engine::kIdentityRotation;
    return q / length;
}

}  // namespace PoseBlend

}  // namespace game
