#pragma once

#include "engine/math/Math.h"
#include "game/ui_motion/DoTweenTransform.h"

namespace game {

// Moves a UI element from StartPos to EndPos: its local position (in its parent's rect) when
// Local, its position on the screen otherwise.
class DoTweenPosition : public DoTweenTransform<engine::Vec3> {
    KORVANE_COMPONENT(DoTweenPosition)

    bool Local = true;
    engine::Vec3 StartPos{0.0f};
    engine::Vec3 EndPos{0.0f};

    static void describe(engine::ComponentTypeBuilder<DoTweenPosition>& t);

  protected:
    engine::Vec3& startValue() override { return StartPos; }
    engine::Vec3& endValue() override { return EndPos; }
    engine::Vec3 read(const engine::SceneObject& object) const override;
    void write(engine::SceneObject& object, const engine::Vec3& value) const override;
    tween::Tween& play(engine::SceneObject& object, const engine::Vec3& end) override;
};

}  // namespace game
