/*
 * Supplies the rotation steps for DoTweenTransform, which writes the start value and then calls
 * play() for the rest.
 */
#include "game/ui_motion/DoTweenRotation.h"

#include "tween/TransformValues.h"

namespace game {

void DoTweenRotation::describe(engine::ComponentTypeBuilder<DoTweenRotation>& t) {
    describeTransform(t);
    t.field("Local", &DoTweenRotation::Local)
        .field("StartValue", &DoTweenRotation::StartValue)
        .field("EndValue", &DoTweenRotation::EndValue);
}

engine::Quat DoTweenRotation::read(const engine::SceneObject& object) const {
    return tween::TransformValues::rotation(object, Local);
}

void DoTweenRotation::write(engine::SceneObject& object, const engine::Quat& value) const {
    tween::TransformValues::setRotation(object, value, Local);
}

// Takes the space from Local, as read() and write() do, so that start and end rotation are
// measured against the same frame.
tween::Tween& DoTweenRotation::play(engine::SceneObject& object, const engine::Quat& end) {
    return Local ? tweens().rotateLocal(object, end, duration)
                 : tweens().rotate(object, end, duration);
}

}  // namespace game
