#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "game/ui_motion/DoTweenBase.h"

namespace game {

// Changes an image's colour from StartValue to EndValue, always eased by animBehave.
class DoTweenImage : public DoTweenBase {
    KORVANE_COMPONENT(DoTweenImage)

    // What is recoloured; the object's own image when left empty.
    engine::Ref<engine::Image> TargetImg;
    engine::Color StartValue = engine::Color::white();
    engine::Color EndValue = engine::Color::white();

    void ExecuteTween() override;

    static void describe(engine::ComponentTypeBuilder<DoTweenImage>& t);

  protected:
    void onDisable() override;

  private:
    engine::Image* target();
};

}  // namespace game
