/*
 * Scales an object linearly from the scale begin reads to the end scale; without a target both
 * steps do nothing.
 */
#include "tween/ScaleTrack.h"

#include "tween/TransformValues.h"

namespace tween {

ScaleTrack::ScaleTrack(engine::SceneObject& target, const engine::Vec3& end)
    : target_(target.ref()), end_(end) {}

void ScaleTrack::begin() {
    if (const engine::SceneObject* object = target_.get())
        start_ = TransformValues::scale(*object);
}

void ScaleTrack::apply(float progress, int loopOffset) {
    if (engine::SceneObject* object = target_.get()) {
        // Whole loops add whole differences: from 1 to 3, loop 1 at progress 0.5 gives 4.
        const float f = static_cast<float>(loopOffset) + progress;
        TransformValues::setScale(*object, start_ + (end_ - start_) * f);
    }
}

}  // namespace tween
