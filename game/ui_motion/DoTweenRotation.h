#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/ui_motion/DoTweenBase.h"

// Turns a UI element from StartValue to EndValue: its local rotation when Local, its world
// rotation otherwise.
class DoTweenRotation : public DoTweenBase {
    KORVANE_COMPONENT(DoTweenRotation)

    // What is turned; the object's own rect transform when left empty.
    engine::Ref<engine::RectTransform> TargetUI;
    bool Local = true;
    // Eases by animBehave instead of by easeType.
    bool CustomEase = false;
    tween::Ease easeType = tween::Ease::Linear;
    engine::Quat StartValue{engine::kIdentityRotation};
    engine::Quat EndValue{engine::kIdentityRotation};

    void ExecuteTween() override;

    // Authoring: copy the target's rotation into the start or end value, or put the target
    // at one of them.
    void SetStartValue();
    void SetEndValue();
    void ResetToInitialValue();
    void ResetToEndValue();

    static void describe(engine::ComponentTypeBuilder<DoTweenRotation>& t);

  protected:
    void onDisable() override;

  private:
    engine::SceneObject* target();
};
