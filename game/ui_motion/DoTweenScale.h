/*
 * Declares the scale tween, whose values and overrides plug into the sequence run by
 * DoTweenTransform.
 */
#pragma once

#include "engine/math/Math.h"
#include "game/ui_motion/DoTweenTransform.h"

namespace game {

// Scales a UI element (its local scale) from StartValue to EndValue.
class DoTweenScale : public DoTweenTransform<engine::Vec3> {
    KORVANE_COMPONENT(DoTweenScale)

    engine::Vec3 StartValue{1.0f};
    // Both defaults are 1, so an unauthored tween holds the element at its normal size.
    engine::Vec3 EndValue{1.0f};

    static void describe(engine::ComponentTypeBuilder<DoTweenScale>& t);

  protected:
    // Returned by reference because SetStartValue() stores the target's scale through it.
    engine::Vec3& startValue() override { return StartValue; }
    engine::Vec3& endValue() override { return EndValue; }
    engine::Vec3 read(const engine::SceneObject& object) const override;
    void write(engine::SceneObject& object, const engine::Vec3& value) const override;
    tween::Tween& play(engine::SceneObject& object, const engine::Vec3& end) override;
};

}  // namespace game
