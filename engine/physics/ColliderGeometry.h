#pragma once

#include <cstring>
#include <memory>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

// The shape a collider has in its object's local space, before the object's scale. The
// physics world rebuilds a collider's shape whenever this changes.
struct ColliderGeometry {
    enum class Kind { None, Box, Sphere, Capsule, Mesh };

    Kind kind = Kind::None;
    Vec3 size{0.0f};      // box: full edge lengths
    float radius = 0.0f;  // sphere, capsule
    float height = 0.0f;  // capsule: end to end, caps included
    int direction = 1;    // capsule: axis 0 = X, 1 = Y, 2 = Z
    std::shared_ptr<const Mesh> mesh;

    // Same values bit for bit, so a size that is NaN counts as unchanged rather than as a
    // change at every look.
    bool sameAs(const ColliderGeometry& other) const {
        return kind == other.kind && sameBits(size, other.size) && sameBits(radius, other.radius) &&
               sameBits(height, other.height) && direction == other.direction && mesh == other.mesh;
    }

    template <class T>
    static bool sameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
};

}  // namespace engine
