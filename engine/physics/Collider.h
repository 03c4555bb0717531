#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/PhysicalMaterial.h"
#include "engine/physics/PhysicalMaterialCodec.h"

namespace engine {

// A shape that ray casts and sweeps can hit. It is in the physics world while it is live
// (enabled, on an active object); its pose and scale follow the object's transform at the next
// fixed step or PhysicsWorld::syncTransforms(). Its layer is the object's layer at the time of
// each query.
class Collider : public Component {
    KORVANE_COMPONENT(Collider)

    // A trigger marks a region rather than a surface: queries report it only when asked to
    // (QueryTriggers, or the world's queriesHitTriggers setting).
    bool isTrigger = false;
    // Offset of the shape from the object's origin, in the object's local space.
    Vec3 center{0.0f};
    std::shared_ptr<PhysicalMaterial> physicMaterial;

    // The shape as authored now, in local space (before the object's scale).
    virtual ColliderGeometry geometry() const = 0;

    // Declares the fields every collider has; each concrete collider's describe() calls it.
    template <class Builder>
    static void describeBase(Builder& t) {
        t.field("isTrigger", &Collider::isTrigger)
            .field("center", &Collider::center)
            .field("physicMaterial", &Collider::physicMaterial);
    }

  protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
