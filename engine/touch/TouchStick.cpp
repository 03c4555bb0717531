/*
 * Keeps the landing point and the current finger position of one drag, from begin through moveTo
 * to end, and derives the value, running state and knob from their offset on request.
 */
#include "engine/touch/TouchStick.h"

#include <algorithm>

namespace engine {

Vec2 TouchStick::valueFor(Vec2 offset, float radius, float deadZone) {
    if (radius <= 0.0f)
        return {0.0f, 0.0f};
    const float length = glm::length(offset) / radius;
    const float dz = std::clamp(deadZone, 0.0f, 0.99f);
    // Also keeps a zero offset away from normalize.
    if (!(length > dz))
        return {0.0f, 0.0f};
    // With radius 100 and dead zone 0.15, a finger 57.5 pixels out gives (0.575 - 0.15) / 0.85 =
    // 0.5.
    const float magnitude = (std::min(length, 1.0f) - dz) / (1.0f - dz);
    return glm::normalize(offset) * magnitude;
}

void TouchStick::setDeadZone(float share) {
    deadZone_ = std::clamp(share, 0.0f, 0.99f);
}

void TouchStick::begin(Vec2 at) {
    active_ = true;
    origin_ = at;
    finger_ = at;
}

void TouchStick::moveTo(Vec2 at) {
    if (active_)
        finger_ = at;
}

void TouchStick::end() {
    active_ = false;
    finger_ = origin_;
}

Vec2 TouchStick::value() const {
    if (!active_)
        return {0.0f, 0.0f};
    return valueFor(finger_ - origin_, radius_, deadZone_);
}

bool TouchStick::running() const {
    return active_ && glm::length(finger_ - origin_) >= runShare_ * radius_;
}

Vec2 TouchStick::knob() const {
    const Vec2 offset = finger_ - origin_;
    const float length = glm::length(offset);
    if (!active_ || length <= 0.0f)
        return origin_;
    // At radius 100 a finger 200 pixels out scales the offset by 0.5, which puts the knob on the
    // rim.
    return origin_ + offset * (std::min(length, radius_) / length);
}

}  // namespace engine
