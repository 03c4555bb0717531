#pragma once

#include "engine/math/Math.h"

namespace engine {

class Collider;

// The nearest surface a ray or sweep met.
struct RaycastHit {
    Collider* collider = nullptr;  // borrowed for this frame; keep a Ref<Collider> to hold on
    float distance = 0.0f;         // from the ray's origin, metres
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    // Texture coordinate of the hit on a mesh collider (interpolated from its triangle);
    // zero for other shapes.
    Vec2 textureCoord{0.0f};
    int triangleIndex = -1;  // on a mesh collider, else -1
};

// Whether a query reports trigger colliders.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

}  // namespace engine
