/*
 * Passes a capsule's measurements on as authored; ColliderBody applies the scale, replaces an
 * unknown axis with Y and takes the caps off the height.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::describe(ComponentTypeBuilder<CapsuleCollider>& t) {
    describeBase(t);
    t.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

ColliderGeometry CapsuleCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Capsule;
    g.radius = radius;
    g.height = height;
    g.direction = direction;
    return g;
}

}  // namespace engine
