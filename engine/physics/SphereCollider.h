#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center`. A non-uniform scale makes it no ellipsoid: the radius grows with
// the largest scale component.
class SphereCollider : public Collider {
    KORVANE_COMPONENT(SphereCollider)

    float radius = 0.5f;

    static void describe(ComponentTypeBuilder<SphereCollider>& t);
    ColliderGeometry geometry() const override;
};

}  // namespace engine
