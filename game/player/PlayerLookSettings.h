#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "game/core/SessionInstance.h"

namespace engine {
class Camera;
}

namespace game {

// Applies the stored look settings (LookSettings) to the first-person controller on its
// object: the controller's look speed becomes its authored speed times the stored factor,
// and its look is inverted when the setting says so; its camera takes the stored field of view
// (ComfortSettings; the authored angle while none is stored). Reads them when the player is
// created, and again whenever Apply is called (the settings call it on the live player at once).
class PlayerLookSettings : public engine::Component {
    KORVANE_COMPONENT(PlayerLookSettings)

    // The live player's settings; empty when no player is loaded.
    static inline game::SessionInstance<PlayerLookSettings> Instance;

    // The controller's look speed as authored, before any factor.
    float baseSensitivity = 0.0f;
    // The camera's field of view as authored.
    std::optional<float> baseFieldOfView;

    void Apply();

    static void describe(engine::ComponentTypeBuilder<PlayerLookSettings>& t);

  protected:
    void onCreate() override;
    void onStart() override;

  private:
    // The controller's camera; null without one.
    engine::Camera* Camera() const;
};

}  // namespace game
