/*
 * Supplies the scale steps for DoTweenTransform; with no Local switch, read, write and tween have
 * a single form.
 */
#include "game/ui_motion/DoTweenScale.h"

#include "tween/TransformValues.h"

namespace game {

void DoTweenScale::describe(engine::ComponentTypeBuilder<DoTweenScale>& t) {
    describeTransform(t);
    t.field("StartValue", &DoTweenScale::StartValue).field("EndValue", &DoTweenScale::EndValue);
}

engine::Vec3 DoTweenScale::read(const engine::SceneObject& object) const {
    return tween::TransformValues::scale(object);
}

void DoTweenScale::write(engine::SceneObject& object, const engine::Vec3& value) const {
    tween::TransformValues::setScale(object, value);
}

// Passes only the end scale, as the base has already written the start.
tween::Tween& DoTweenScale::play(engine::SceneObject& object, const engine::Vec3& end) {
    return tweens().scale(object, end, duration);
}

}  // namespace game
