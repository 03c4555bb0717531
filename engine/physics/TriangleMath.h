#pragma once

#include "engine/math/Math.h"

namespace engine {

// Weights (wa, wb, wc), summing to 1, of the point in triangle abc's plane nearest to p:
// p ≈ wa*a + wb*b + wc*c. A degenerate triangle gives all weight to a.
inline Vec3 barycentricWeights(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 ab = b - a;
    const Vec3 ac = c - a;
    const Vec3 ap = p - a;
    const float d00 = glm::dot(ab, ab);
    const float d01 = glm::dot(ab, ac);
    const float d11 = glm::dot(ac, ac);
    const float d20 = glm::dot(ap, ab);
    const float d21 = glm::dot(ap, ac);
    const float denominator = d00 * d11 - d01 * d01;
    if (!(denominator > 0.0f))
        return Vec3{1.0f, 0.0f, 0.0f};
    const float wb = (d11 * d20 - d01 * d21) / denominator;
    const float wc = (d00 * d21 - d01 * d20) / denominator;
    return Vec3{1.0f - wb - wc, wb, wc};
}

}  // namespace engine
