/*
 * Registers the radius as a field after the shared base ones, and passes it on unscaled as sphere
 * geometry.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::describe(ComponentTypeBuilder<SphereCollider>& t) {
    describeBase(t);
    t.field("radius", &SphereCollider::radius);
}

ColliderGeometry SphereCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Sphere;
    g.radius = radius;
    return g;
}

}  // namespace engine
