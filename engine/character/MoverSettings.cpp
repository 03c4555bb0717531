#include "engine/character/MoverSettings.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kSmallestRadius = 0.01f;
// Normals are not exact; a surface a hair steeper than the limit still counts as floor.
constexpr float kSlopeTolerance = 1e-4f;

float finiteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

bool MoverSettings::isWalkable(const Vec3& normal) const {
    return normal.y >= std::cos(glm::radians(slopeLimitDegrees)) - kSlopeTolerance;
}

MoverSettings MoverSettings::sanitized() const {
    MoverSettings s = *this;
    s.radius = std::max(finiteOr(radius, kSmallestRadius), kSmallestRadius);
    s.height = std::max(finiteOr(height, 2.0f * s.radius), 2.0f * s.radius);
    s.stepOffset = std::clamp(finiteOr(stepOffset, 0.0f), 0.0f, s.height);
    s.slopeLimitDegrees = std::clamp(finiteOr(slopeLimitDegrees, 45.0f), 0.0f, 90.0f);
    s.skinWidth = std::clamp(finiteOr(skinWidth, 0.02f), 0.001f, s.radius * 0.5f);
    return s;
}

}  // namespace engine
