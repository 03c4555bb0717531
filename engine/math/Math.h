#pragma once
// Vector and rotation types used across the engine. Rotations are unit quaternions;
// Euler angles, where they appear (scene files, inspectors), are degrees applied Z, X, Y
// like a typical game engine: yaw around Y last.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};  // w, x, y, z

// Rotation from Euler angles in degrees, applied around Z, then X, then Y.
inline Quat quatFromEulerDegrees(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, Vec3{1, 0, 0});
    const Quat qy = glm::angleAxis(r.y, Vec3{0, 1, 0});
    const Quat qz = glm::angleAxis(r.z, Vec3{0, 0, 1});
    return glm::normalize(qy * qx * qz);
}

// Euler angles in degrees (each in [0, 360)) of a rotation, inverse of quatFromEulerDegrees.
Vec3 eulerDegreesFromQuat(const Quat& q);

}  // namespace engine
