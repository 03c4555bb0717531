#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along one local axis: `height` is end to end, caps included (a
// height below twice the radius gives a sphere). Under a non-uniform scale the height follows
// the scale of its axis and the radius the larger of the other two.
class CapsuleCollider : public Collider {
    KORVANE_COMPONENT(CapsuleCollider)

    static constexpr int kAxisX = 0;
    static constexpr int kAxisY = 1;
    static constexpr int kAxisZ = 2;

    float radius = 0.5f;
    float height = 2.0f;
    int direction = kAxisY;  // 0 = X, 1 = Y, 2 = Z; any other value is treated as Y

    static void describe(ComponentTypeBuilder<CapsuleCollider>& t);
    ColliderGeometry geometry() const override;
};

}  // namespace engine
