#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An axis-aligned box in the object's local space, centred on `center`.
class BoxCollider : public Collider {
    KORVANE_COMPONENT(BoxCollider)

    Vec3 size{1.0f};  // edge lengths before the object's scale

    static void describe(ComponentTypeBuilder<BoxCollider>& t);
    ColliderGeometry geometry() const override;
};

}  // namespace engine
