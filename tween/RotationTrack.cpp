/*
 * Turns an object from the rotation found by begin to the end rotation. begin also derives the
 * turn between the two, which apply repeats for later incremental loops through loopStart's cache.
 */
#include "tween/RotationTrack.h"

#include "tween/TransformValues.h"

namespace tween {

RotationTrack::RotationTrack(engine::SceneObject& target, const engine::Quat& end, bool local)
    : target_(target.ref()),
      // A rotation of zero length (no rotation at all) reads as none.
      end_(glm::length(end) > 1e-6f ? glm::normalize(end) : engine::kIdentityRotation),
      local_(local) {}

void RotationTrack::begin() {
    if (const engine::SceneObject* object = target_.get())
        start_ = TransformValues::rotation(*object, local_);
    // For unit quaternions the conjugate is the inverse, so turn_ * start_ gives end_.
    turn_ = glm::normalize(end_ * glm::conjugate(start_));
    cachedStart_ = start_;
    cachedOffset_ = 0;
}

const engine::Quat& RotationTrack::loopStart(int loopOffset) {
    // The cache only steps forward; an earlier loop has to be rebuilt from the start.
    if (loopOffset < cachedOffset_) {
        cachedStart_ = start_;
        cachedOffset_ = 0;
    }
    while (cachedOffset_ < loopOffset) {
        // Normalising at each step keeps rounding errors from building up over many loops.
        cachedStart_ = glm::normalize(turn_ * cachedStart_);
        ++cachedOffset_;
    }
    return cachedStart_;
}

void RotationTrack::apply(float progress, int loopOffset) {
    engine::SceneObject* object = target_.get();
    if (!object)
        return;
    const engine::Quat from = loopOffset == 0 ? start_ : loopStart(loopOffset);
    const engine::Quat to = loopOffset == 0 ? end_ : glm::normalize(turn_ * from);
    TransformValues::setRotation(*object, glm::normalize(glm::slerp(from, to, progress)), local_);
}

}  // namespace tween
