#pragma once

#include <memory>

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <LinearMath/btTransform.h>

#include "engine/math/Math.h"

namespace engine {

// A capsule given by the centres of its two end spheres, as Bullet wants it for a query: a
// shape along its local Y and the pose that lays that axis from one centre to the other.
// Coinciding centres give a sphere.
class CapsuleQueryShape {
  public:
    CapsuleQueryShape(const Vec3& bottomSphereCenter, const Vec3& topSphereCenter, float radius);

    // Whether the inputs were finite and the radius positive; queries with an invalid capsule
    // find nothing.
    bool valid() const { return shape_ != nullptr; }
    const btConvexShape& shape() const { return *shape_; }
    btConvexShape& shape() { return *shape_; }
    // The pose with the capsule's middle moved by `offset`.
    btTransform pose(const Vec3& offset = Vec3{0.0f}) const;
    // Farthest any point of the capsule lies from its middle.
    float reach() const { return reach_; }
    const Vec3& middle() const { return middle_; }

  private:
    std::unique_ptr<btConvexShape> shape_;
    Vec3 middle_{0.0f};
    Quat rotation_{kIdentityRotation};
    float reach_ = 0.0f;
};

}  // namespace engine
