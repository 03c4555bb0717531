#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace game {

class PlayerStamina;

// Shows the player's stamina on the in-play overlay: `Fill` (a filled image) fills with
// CurrentStamina / MaxStamina, and `Bar` (the bar's object, a child of this one, so the bar
// can be hidden while this keeps watching) is shown only while the stamina is below full. A
// scene without stamina (the PlayerStamina has removed itself) never shows the bar. Updates
// after the ordinary frame steps, as the stamina does.
class StaminaBar : public engine::Component {
    KORVANE_COMPONENT(StaminaBar)

    engine::Ref<PlayerStamina> Stamina;
    engine::Ref<engine::Image> Fill;
    engine::Ref<engine::SceneObject> Bar;

    static void describe(engine::ComponentTypeBuilder<StaminaBar>& t);

  protected:
    void onStart() override { Refresh(); }
    void onLateUpdate() override { Refresh(); }

  private:
    void Refresh();
};

}  // namespace game
