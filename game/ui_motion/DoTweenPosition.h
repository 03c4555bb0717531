#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/ui_motion/DoTweenBase.h"

// Moves a UI element from StartPos to EndPos: its local position (in its parent's rect) when
// Local, its position on the screen otherwise.
class DoTweenPosition : public DoTweenBase {
    KORVANE_COMPONENT(DoTweenPosition)

    // What is moved; the object's own rect transform when left empty.
    engine::Ref<engine::RectTransform> TargetUI;
    bool Local = true;
    // Eases by animBehave instead of by easeType.
    bool CustomEase = false;
    tween::Ease easeType = tween::Ease::Linear;
    engine::Vec3 StartPos{0.0f};
    engine::Vec3 EndPos{0.0f};

    void ExecuteTween() override;

    // Authoring: copy the target's position into the start or end value, or put the target
    // at one of them.
    void SetStartValue();
    void SetEndValue();
    void ResetToInitialValue();
    void ResetToEndValue();

    static void describe(engine::ComponentTypeBuilder<DoTweenPosition>& t);

  protected:
    void onDisable() override;

  private:
    // The target's object, taking the own rect transform when TargetUI is empty; nullptr
    // (with a warning) when there is none.
    engine::SceneObject* target();
};
