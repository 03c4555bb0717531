#include "engine/anim/TransformCurves.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

void TransformCurves::apply(Transform& target, float time) const {
    if (!position.empty())
        target.setLocalPosition(position.sample(target.localPosition(), time));
    if (!rotation.empty()) {
        // With all three axes animated the current angles do not matter; with fewer, the
        // others are read back from the current rotation.
        const Vec3 current =
            rotation.x && rotation.y && rotation.z ? Vec3{0.0f} : target.localEulerAngles();
        target.setLocalEulerAngles(rotation.sample(current, time));
    }
    if (!scale.empty())
        target.setLocalScale(scale.sample(target.localScale(), time));
}

float TransformCurves::endTime() const {
    return std::max({position.endTime(), rotation.endTime(), scale.endTime()});
}

}  // namespace engine
