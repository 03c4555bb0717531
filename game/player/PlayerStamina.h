#pragma once

#include "engine/core/Component.h"

namespace engine {
class FirstPersonController;
}

namespace game {

// Limits the player's running: running drains stamina, an empty stamina forces walking until
// the run key is released, and walking refills it. Sits on the player next to its
// FirstPersonController. A scene without stamina leaves `UseStamina` off and the component
// removes itself as soon as it is created.
class PlayerStamina : public engine::Component {
    KORVANE_COMPONENT(PlayerStamina)

    bool UseStamina = false;
    float MaxStamina = 5.0f;
    // Filled to MaxStamina at the first frame; dips slightly below 0 before running is cut off.
    float CurrentStamina = 0.0f;
    float RefillSpeed = 1.0f;  // per second, while walking
    float DrainSpeed = 1.0f;   // per second, while running
    // The controller being limited; looked up on the same object at the first frame.
    engine::Ref<engine::FirstPersonController> firstPerson;

    static void describe(engine::ComponentTypeBuilder<PlayerStamina>& t);

  protected:
    void onCreate() override;
    void onStart() override;
    void onLateUpdate() override;
};

}  // namespace game
