/*
 * Turns two sphere centres and a radius into a Bullet shape centred on its own origin, plus the
 * pose that places it. Bad input leaves `shape_` null, so valid() must be checked before shape()
 * is used.
 */
#include "engine/physics/CapsuleQueryShape.h"

#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/BulletMath.h"

namespace engine {

CapsuleQueryShape::CapsuleQueryShape(const Vec3& bottom, const Vec3& top, float radius) {
    const Vec3 axis = top - bottom;
    const float length = glm::length(axis);
    const bool finite = std::isfinite(length) && std::isfinite(radius) &&
                        std::isfinite(bottom.x + bottom.y + bottom.z);
    if (!finite || !(radius > 0.0f))
        return;
    middle_ = (bottom + top) * 0.5f;
    // For centres 2 apart and a radius of 0.5 this is 1.5.
    reach_ = radius + 0.5f * length;
    // Centres this close give no dependable axis to divide out.
    if (length > 1e-6f) {
        rotation_ = glm::rotation(Vec3{0.0f, 1.0f, 0.0f}, axis / length);
        shape_ = std::make_unique<btCapsuleShape>(btScalar(radius), btScalar(length));
    } else {
        shape_ = std::make_unique<btSphereShape>(btScalar(radius));
    }
}

btTransform CapsuleQueryShape::pose(const Vec3& offset) const {
    return toBullet(rotation_, middle_ + offset);
}

}  // namespace engine
