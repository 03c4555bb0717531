/*
 * Once per frame one of four things happens: stamina drains, running is cut off, running is
 * allowed again, or stamina refills. The controller holds the lockout between frames, so no
 * separate flag is kept here.
 */
#include "game/player/PlayerStamina.h"

#include "game/player/SoundCaptions.h"

#include "engine/character/FirstPersonController.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"

namespace game {

void PlayerStamina::describe(engine::ComponentTypeBuilder<PlayerStamina>& t) {
    t.field("UseStamina", &PlayerStamina::UseStamina)
        .field("MaxStamina", &PlayerStamina::MaxStamina)
        .field("CurrentStamina", &PlayerStamina::CurrentStamina)
        .field("RefillSpeed", &PlayerStamina::RefillSpeed)
        .field("DrainSpeed", &PlayerStamina::DrainSpeed)
        .field("firstPerson", &PlayerStamina::firstPerson);
}

void PlayerStamina::onCreate() {
    // A scene without stamina keeps the player's running unlimited.
    if (!UseStamina)
        runtime().destroy(*this);
}

void PlayerStamina::onStart() {
    CurrentStamina = MaxStamina;
    // A controller assigned in the scene takes precedence over the one on this object.
    if (!firstPerson)
        firstPerson = engine::refTo(getComponent<engine::FirstPersonController>());
    if (!firstPerson)
        engine::Log::get().warning("PlayerStamina on '" + object().name() +
                                   "': no FirstPersonController on the object; running is not "
                                   "limited");
}

void PlayerStamina::onLateUpdate() {
    engine::FirstPersonController* controller = firstPerson.get();
    if (!controller)
        return;
    const float dt = static_cast<float>(runtime().time().deltaTime());
    if (controller->IsRunning()) {
        // Stamina is allowed to dip just below 0; the run is cut off at the next frame.
        if (CurrentStamina >= 0.0f)
            CurrentStamina -= dt * DrainSpeed;
        else {
            // With 0.01 left and a drain of 1 per second, a 0.02 s frame leaves -0.01, and the
            // next running frame lands here.
            controller->SetWalkState(true, false);
            SoundCaptions::Show(runtime(), SoundCaptions::kStaminaOut);
        }
    } else if (runtime().input().getKeyUp(engine::FirstPersonController::kRunKey) &&
               CurrentStamina < MaxStamina) {
        // The frame of the key release only lifts the lockout; refilling waits for a later frame.
        controller->SetWalkState(true, true);
    } else if (controller->canRun && CurrentStamina < MaxStamina) {
        // The sum is not capped: 4.99 plus 0.02 gives 5.01 with a maximum of 5, and the test above
        // then stops the refill.
        CurrentStamina += dt * RefillSpeed;
    }
}

}  // namespace game
