/*
 * Passes a box's edge lengths on as plain data; ColliderBody later halves them and applies the
 * object's scale.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::describe(ComponentTypeBuilder<BoxCollider>& t) {
    describeBase(t);
    t.field("size", &BoxCollider::size);
}

ColliderGeometry BoxCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Box;
    g.size = size;
    return g;
}

}  // namespace engine
