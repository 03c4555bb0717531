#pragma once

#include "engine/core/Component.h"
#include "game/core/SessionInstance.h"

namespace game {

// Applies the stored look settings (LookSettings) to the first-person controller on its
// object: the controller's look speed becomes its authored speed times the stored factor,
// and its look is inverted when the setting says so. Reads them when the player is created,
// and again whenever Apply is called (the settings call it on the live player at once).
class PlayerLookSettings : public engine::Component {
    KORVANE_COMPONENT(PlayerLookSettings)

    // The live player's settings; empty when no player is loaded.
    static inline game::SessionInstance<PlayerLookSettings> Instance;

    // The controller's look speed as authored, before any factor.
    float baseSensitivity = 0.0f;

    void Apply();

    static void describe(engine::ComponentTypeBuilder<PlayerLookSettings>& t);

  protected:
    void onCreate() override;
};

}  // namespace game
