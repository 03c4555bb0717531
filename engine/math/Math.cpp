#include "engine/math/Math.h"

#include <cmath>

namespace engine {

namespace {
float wrapDegrees(double degrees) {
    double w = std::fmod(degrees, 360.0);
    if (w < 0.0)
        w += 360.0;
    float f = static_cast<float>(w);
    // Rounding to float can land a value just below 360 on 360 itself.
    if (f >= 360.0f)
        f -= 360.0f;
    return f + 0.0f;  // turns -0 into +0
}
}  // namespace

Vec3 eulerDegreesFromQuat(const Quat& qIn) {
    // Decompose R = Ry * Rx * Rz, whose rows are
    //   [ cy*cz + sy*sx*sz,  sy*sx*cz - cy*sz,  sy*cx ]
    //   [ cx*sz,             cx*cz,             -sx   ]
    //   [ cy*sx*sz - sy*cz,  sy*sz + cy*sx*cz,  cy*cx ]
    // Work in double: near the poles (x close to +-90) y and z come from small numbers, and
    // float rounding there would turn into visible rotation error.
    const glm::dquat q = glm::normalize(glm::dquat(qIn));
    const glm::dmat3 m = glm::mat3_cast(q);
    // glm is column-major: m[col][row].
    const double sx = -m[2][1];
    // |cos x| from the middle row, which is accurate where 1 - sx^2 is not.
    const double cx = std::hypot(m[0][1], m[1][1]);
    const double x = std::atan2(sx, cx);
    double y = 0.0;
    double z = 0.0;
    if (cx > 1e-9) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only y - z (x = 90) or y + z (x = -90) is defined; put it all in y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)),
            wrapDegrees(glm::degrees(z))};
}

}  // namespace engine
