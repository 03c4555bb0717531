#pragma once

#include "engine/math/Math.h"
#include "game/ui_motion/DoTweenTransform.h"

namespace game {

// Turns a UI element from StartValue to EndValue: its local rotation when Local, its world
// rotation otherwise.
class DoTweenRotation : public DoTweenTransform<engine::Quat> {
    KORVANE_COMPONENT(DoTweenRotation)

    bool Local = true;
    engine::Quat StartValue{engine::kIdentityRotation};
    engine::Quat EndValue{engine::kIdentityRotation};

    static void describe(engine::ComponentTypeBuilder<DoTweenRotation>& t);

  protected:
    engine::Quat& startValue() override { return StartValue; }
    engine::Quat& endValue() override { return EndValue; }
    engine::Quat read(const engine::SceneObject& object) const override;
    void write(engine::SceneObject& object, const engine::Quat& value) const override;
    tween::Tween& play(engine::SceneObject& object, const engine::Quat& end) override;
};

}  // namespace game
