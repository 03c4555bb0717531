#pragma once
// Conversions between the engine's glm types and Bullet's, for the physics world's internals.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Math.h"

namespace engine {

inline btVector3 toBullet(const Vec3& v) {
    return btVector3(btScalar(v.x), btScalar(v.y), btScalar(v.z));
}

inline Vec3 fromBullet(const btVector3& v) {
    return Vec3{float(v.x()), float(v.y()), float(v.z())};
}

inline btQuaternion toBullet(const Quat& q) {
    return btQuaternion(btScalar(q.x), btScalar(q.y), btScalar(q.z), btScalar(q.w));
}

inline btTransform toBullet(const Quat& rotation, const Vec3& position) {
    return btTransform(toBullet(rotation), toBullet(position));
}

}  // namespace engine
