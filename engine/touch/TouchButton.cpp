#include "engine/touch/TouchButton.h"

namespace engine {

bool TouchButton::contains(Vec2 point) const {
    return radius_ > 0.0f && glm::length(point - center_) <= radius_;
}

void TouchButton::press() {
    ++fingers_;
    tapped_ = true;
}

void TouchButton::release() {
    if (fingers_ > 0)
        --fingers_;
}

void TouchButton::releaseAll() {
    fingers_ = 0;
    tapped_ = false;
}

}  // namespace engine
