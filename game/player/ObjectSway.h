#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

// Lets a held object (the washer) lag against the look movement: each frame it is pushed
// opposite to the look axes, at most `maxAmount` per axis, and eases towards that target, so
// it drifts back to where it rests once the look input stops.
class ObjectSway : public engine::Component {
    KORVANE_COMPONENT(ObjectSway)

    float amount = 0.0f;          // offset per unit of look-axis input (0 to 2)
    float maxAmount = 0.0f;       // largest offset per axis (0 to 1)
    float smoothAmount = 0.0f;    // how fast the object follows its target (0 to 10)
    engine::Vec3 initPos{0.0f};   // the local rest position, taken at the first frame
    engine::Vec3 finalPos{0.0f};  // the last target offset
    std::string m_MouseX = "Mouse X";
    std::string m_MouseY = "Mouse Y";
    float mouseX = 0.0f;  // last clamped offsets
    float mouseY = 0.0f;

    static void describe(engine::ComponentTypeBuilder<ObjectSway>& t);

  protected:
    void onStart() override;
    void onLateUpdate() override;
    void onDisable() override;
};

}  // namespace game
