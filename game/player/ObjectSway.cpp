#include "game/player/ObjectSway.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "game/player/ComfortSettings.h"

namespace game {

namespace {

// A look axis that is not a number counts as no input, so the object never leaves for NaN.
float axisValue(const engine::Input& input, const std::string& name) {
    const float value = input.getAxis(name);
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

void ObjectSway::describe(engine::ComponentTypeBuilder<ObjectSway>& t) {
    t.field("amount", &ObjectSway::amount)
        .field("maxAmount", &ObjectSway::maxAmount)
        .field("smoothAmount", &ObjectSway::smoothAmount)
        .field("m_MouseX", &ObjectSway::m_MouseX)
        .field("m_MouseY", &ObjectSway::m_MouseY);
}

void ObjectSway::onStart() {
    initPos = transform().localPosition();
}

void ObjectSway::onLateUpdate() {
    const engine::Input& input = runtime().input();
    // Reduced motion scales the sway and its limit down alike.
    const float motion = ComfortSettings::MotionScale(runtime().prefs());
    const float limit = std::max(maxAmount, 0.0f) * motion;
    const float gain = amount * motion;
    mouseX = std::clamp(-axisValue(input, m_MouseX) * gain, -limit, limit);
    mouseY = std::clamp(-axisValue(input, m_MouseY) * gain, -limit, limit);
    finalPos = engine::Vec3{mouseX, mouseY, 0.0f};

    const float dt = static_cast<float>(runtime().time().deltaTime());
    const float factor = std::clamp(dt * smoothAmount, 0.0f, 1.0f);
    const engine::Vec3 from = transform().localPosition();
    transform().setLocalPosition(from + (initPos + finalPos - from) * factor);
}

void ObjectSway::onDisable() {
    // Before the first frame the rest position is not known yet and the object has not moved.
    if (hasStarted())
        transform().setLocalPosition(initPos);
}

}  // namespace game
