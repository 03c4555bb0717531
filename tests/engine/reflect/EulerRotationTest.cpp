/*
 * Checks that turning a quaternion into Euler degrees and back gives the same rotation. Rotations
 * are compared, not angles, because different angles can describe one rotation: (720, -360, 45)
 * and (0, 0, 45) are the same. The angle between the two results must stay below 2e-5 radians,
 * about 0.001 degrees.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Math.h"

namespace engine {
namespace {

// Angle in radians between the rotations a and b (0 when they rotate every vector alike;
// q and -q are the same rotation). Computed in double so float noise near 1 does not hide it.
double angleBetween(const Quat& a, const Quat& b) {
    const glm::dquat da = glm::normalize(glm::dquat(a));
    const glm::dquat db = glm::normalize(glm::dquat(b));
    // The rotation that leads from a to b. Its vector part has length sin(angle / 2) and its w is
    // cos(angle / 2).
    const glm::dquat delta = glm::conjugate(da) * db;
    const double vectorPart = glm::length(glm::dvec3(delta.x, delta.y, delta.z));
    // atan2 stays precise for tiny angles, where acos of a value near 1 would lose them. The abs
    // makes q and -q agree. For a quarter turn both parts are 0.7071, giving 2 * pi / 4.
    return 2.0 * std::atan2(vectorPart, std::abs(delta.w));
}

TEST(EulerRotation, EulerAnglesReproduceTheRotation) {
    const Vec3 angles[] = {
        {0, 0, 0},
        {30, 0, 0},
        {0, 45, 0},
        {0, 0, 60},
        {10, 20, 30},
        {-10, -20, -30},
        {170, 80, -100},
        {359, 1, 181},
        {90, 0, 0},
        {-90, 0, 0},
        {90, 30, 0},
        {90, 0, 30},
        {-90, 40, 25},
        {89.9f, 10, 20},
        {-89.95f, 33, 12},
        {89.99f, 200, 45},
        {45, 180, 270},
        {120, 45, 10},
        {0.001f, 0, 0},
        {720, -360, 45},
        {270, 90, 90},
        {180, 180, 180},
        {33.3f, 66.6f, 99.9f},
    };
    for (const Vec3& degrees : angles) {
        SCOPED_TRACE(testing::Message()
                     << "angles (" << degrees.x << ", " << degrees.y << ", " << degrees.z << ")");
        const Quat rotation = quatFromEulerDegrees(degrees);
        const Vec3 back = eulerDegreesFromQuat(rotation);
        EXPECT_LT(angleBetween(quatFromEulerDegrees(back), rotation), 2e-5);
        for (float component : {back.x, back.y, back.z}) {
            // Angles must come back in [0, 360). The upper end needs care in float: a tiny
            // negative angle plus 360 can round to exactly 360.
            EXPECT_GE(component, 0.0f);
            EXPECT_LT(component, 360.0f);
        }
    }
}

TEST(EulerRotation, ArbitraryQuaternionsSurviveTheRoundTrip) {
    // Quaternions that do not come from round angles, including near-gimbal ones.
    const Quat rotations[] = {
        glm::normalize(Quat{0.3f, 0.5f, -0.2f, 0.8f}),
        glm::normalize(Quat{0.7071f, 0.7071f, 0.0f, 0.0001f}),
        glm::normalize(Quat{0.5f, 0.5f, 0.5f, 0.5f}),
        glm::normalize(Quat{-0.1f, 0.9f, 0.3f, -0.2f}),
        glm::angleAxis(1.0f, glm::normalize(Vec3{1, 2, 3})),
        glm::angleAxis(2.5f, glm::normalize(Vec3{-1, 0.1f, 0.2f})),
    };
    for (const Quat& rotation : rotations) {
        SCOPED_TRACE(testing::Message() << "quat w=" << rotation.w << " x=" << rotation.x
                                        << " y=" << rotation.y << " z=" << rotation.z);
        const Vec3 degrees = eulerDegreesFromQuat(rotation);
        EXPECT_LT(angleBetween(quatFromEulerDegrees(degrees), rotation), 2e-5);
    }
}

TEST(EulerRotation, UnnormalisedInputIsTreatedAsItsDirection) {
    const Quat rotation = quatFromEulerDegrees({20, 40, 60});
    // Scaling by 3 keeps the rotation's direction but gives the quaternion length 3; formulas that
    // assume unit length would give other angles.
    const Vec3 degrees = eulerDegreesFromQuat(rotation * 3.0f);
    EXPECT_LT(angleBetween(quatFromEulerDegrees(degrees), rotation), 2e-5);
}

}  // namespace
}  // namespace engine
