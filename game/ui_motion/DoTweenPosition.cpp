/*
 * Supplies the position steps that DoTweenTransform's shared play, reset and disable code calls.
 */
#include "game/ui_motion/DoTweenPosition.h"

#include "tween/TransformValues.h"

namespace game {

void DoTweenPosition::describe(engine::ComponentTypeBuilder<DoTweenPosition>& t) {
    describeTransform(t);
    t.field("Local", &DoTweenPosition::Local)
        .field("StartPos", &DoTweenPosition::StartPos)
        .field("EndPos", &DoTweenPosition::EndPos);
}

engine::Vec3 DoTweenPosition::read(const engine::SceneObject& object) const {
    return tween::TransformValues::position(object, Local);
}

void DoTweenPosition::write(engine::SceneObject& object, const engine::Vec3& value) const {
    tween::TransformValues::setPosition(object, value, Local);
}

// Local must choose the same space here as in read() and write(); otherwise the start value would
// be set in one space and the end value reached in another.
tween::Tween& DoTweenPosition::play(engine::SceneObject& object, const engine::Vec3& end) {
    return Local ? tweens().moveLocal(object, end, duration) : tweens().move(object, end, duration);
}

}  // namespace game
