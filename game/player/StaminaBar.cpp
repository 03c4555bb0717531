/*
 * Turns the current stamina into a fill amount and a shown or hidden bar on every refresh.
 */
#include "game/player/StaminaBar.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerStamina.h"

namespace game {

void StaminaBar::describe(engine::ComponentTypeBuilder<StaminaBar>& t) {
    t.field("Stamina", &StaminaBar::Stamina)
        .field("Fill", &StaminaBar::Fill)
        .field("Bar", &StaminaBar::Bar);
}

void StaminaBar::Refresh() {
    const PlayerStamina* stamina = Stamina.get();
    // A missing stamina or a maximum that is zero, negative or NaN counts as full, which hides the
    // bar and skips the division below.
    const bool full =
        !stamina || !(stamina->MaxStamina > 0.0f) || stamina->CurrentStamina >= stamina->MaxStamina;
    if (engine::Image* fill = Fill.get(); fill && stamina && stamina->MaxStamina > 0.0f)
        fill->setFillAmount(std::clamp(stamina->CurrentStamina / stamina->MaxStamina, 0.0f, 1.0f));
    // Equal values mean the bar is in the wrong state, so setActive is called only on a change.
    if (engine::SceneObject* bar = Bar.get(); bar && bar->activeSelf() == full)
        bar->setActive(!full);
}

}  // namespace game
