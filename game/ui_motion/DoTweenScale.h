#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/ui_motion/DoTweenBase.h"

// Scales a UI element (its local scale) from StartValue to EndValue.
class DoTweenScale : public DoTweenBase {
    KORVANE_COMPONENT(DoTweenScale)

    // What is scaled; the object's own rect transform when left empty.
    engine::Ref<engine::RectTransform> TargetUI;
    // Eases by animBehave instead of by easeType.
    bool CustomEase = false;
    tween::Ease easeType = tween::Ease::Linear;
    engine::Vec3 StartValue{1.0f};
    engine::Vec3 EndValue{1.0f};

    void ExecuteTween() override;

    // Authoring: copy the target's scale into the start or end value, or put the target at
    // one of them.
    void SetStartValue();
    void SetEndValue();
    void ResetToInitialValue();
    void ResetToEndValue();

    static void describe(engine::ComponentTypeBuilder<DoTweenScale>& t);

  protected:
    void onDisable() override;

  private:
    engine::SceneObject* target();
};
