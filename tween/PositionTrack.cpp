/*
 * Moves an object in a straight line: begin records where it stands, and apply places it between
 * there and the end, so begin has to come first. Once the target is gone both do nothing.
 */
#include "tween/PositionTrack.h"

#include "tween/TransformValues.h"

namespace tween {

PositionTrack::PositionTrack(engine::SceneObject& target, const engine::Vec3& end, bool local)
    : target_(target.ref()), end_(end), local_(local) {}

void PositionTrack::begin() {
    if (const engine::SceneObject* object = target_.get())
        start_ = TransformValues::position(*object, local_);
}

void PositionTrack::apply(float progress, int loopOffset) {
    if (engine::SceneObject* object = target_.get()) {
        // Loop 2 at progress 0.5 gives 2.5 times the difference.
        const float f = static_cast<float>(loopOffset) + progress;
        TransformValues::setPosition(*object, start_ + (end_ - start_) * f, local_);
    }
}

}  // namespace tween
