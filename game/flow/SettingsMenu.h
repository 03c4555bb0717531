#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

// The main menu's settings panel: the music and sound switches (MusicOn and SoundOn of the
// saved record, saved and applied at once through the audio manager: the music starts or
// stops, the effects fall silent), the look sensitivity in steps and the invert-look switch
// (LookSettings, each in its own preference key, applied at once to a live player), and on
// its comfort page the field of view in steps, and the spray toggle, high-contrast dirt,
// reduced motion, large text, captions and left-handed touch switches (ComfortSettings, each
// in its own key; read by what they drive from its next frame or next level). Its texts show
// the current values whenever the panel opens and after every change. The speck cue's tick
// and rumble switches (DirtCue, each in its own preference key) apply at once too: the cue
// reads them every frame.
class SettingsMenu : public engine::Component {
    KORVANE_COMPONENT(SettingsMenu)

    engine::Ref<engine::Text> musicText;
    engine::Ref<engine::Text> soundText;
    engine::Ref<engine::Text> sensitivityText;
    engine::Ref<engine::Text> invertText;
    engine::Ref<engine::Text> fieldOfViewText;
    engine::Ref<engine::Text> sprayToggleText;
    engine::Ref<engine::Text> highContrastText;
    engine::Ref<engine::Text> reducedMotionText;
    engine::Ref<engine::Text> largeTextText;
    engine::Ref<engine::Text> captionsText;
    engine::Ref<engine::Text> leftHandedText;
    engine::Ref<engine::Text> dirtTickText;
    engine::Ref<engine::Text> dirtRumbleText;

    void ToggleMusic();
    void ToggleSound();
    void LookSensitivityUp();
    void LookSensitivityDown();
    void ToggleInvertLook();
    void FieldOfViewUp();
    void FieldOfViewDown();
    void ToggleSprayToggle();
    void ToggleHighContrastDirt();
    void ToggleReducedMotion();
    void ToggleLargeText();
    void ToggleCaptions();
    void ToggleLeftHandedTouch();
    void ToggleDirtTick();
    void ToggleDirtRumble();
    // Shows the stored values.
    void Refresh();

    // "On" or "Off".
    static std::string SwitchText(bool on);
    // The factor with two decimals and a times sign: "1.25x".
    static std::string SensitivityText(float factor);
    // Whole degrees: "75".
    static std::string FieldOfViewText(float degrees);
    // Spray mode: "Toggle" or "Hold".
    static std::string SprayModeText(bool toggle);

    static void describe(engine::ComponentTypeBuilder<SettingsMenu>& t);

  protected:
    void onEnable() override;

  private:
    // Changes the look settings through `change`, applies them to a live player, refreshes.
    template <class Change>
    void ChangeLook(Change change);
};

}  // namespace game
