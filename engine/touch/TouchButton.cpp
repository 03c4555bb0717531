/*
 * Hit-tests a round button and counts its fingers, flagging the first touch and the last lift.
 */
#include "engine/touch/TouchButton.h"

namespace engine {

bool TouchButton::contains(Vec2 point) const {
    return radius_ > 0.0f && glm::length(point - center_) <= radius_;
}

void TouchButton::press() {
    if (fingers_++ == 0)
        wentDown_ = true;
}

void TouchButton::release() {
    // A surplus release is ignored, so the count stays at zero.
    if (fingers_ > 0 && --fingers_ == 0)
        wentUp_ = true;
}

void TouchButton::releaseAll() {
    fingers_ = 0;
    wentDown_ = wentUp_ = false;
}

}  // namespace engine
