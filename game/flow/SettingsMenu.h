#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

// The main menu's settings panel: the music and sound switches (MusicOn and SoundOn of the
// saved record, saved and applied at once through the audio manager: the music starts or
// stops, the effects fall silent), the look sensitivity in steps and the invert-look switch
// (LookSettings, each in its own preference key, applied at once to a live player). Its
// texts show the current values whenever the panel opens and after every change. The speck
// cue's tick and rumble switches (SpeckCue, each in its own preference key) apply at once too:
// the cue reads them every frame.
class SettingsMenu : public engine::Component {
    KORVANE_COMPONENT(SettingsMenu)

    engine::Ref<engine::Text> musicText;
    engine::Ref<engine::Text> soundText;
    engine::Ref<engine::Text> sensitivityText;
    engine::Ref<engine::Text> invertText;
    engine::Ref<engine::Text> speckTickText;
    engine::Ref<engine::Text> speckRumbleText;

    void ToggleMusic();
    void ToggleSound();
    void LookSensitivityUp();
    void LookSensitivityDown();
    void ToggleInvertLook();
    void ToggleSpeckTick();
    void ToggleSpeckRumble();
    // Shows the stored values.
    void Refresh();

    // "On" or "Off".
    static std::string SwitchText(bool on);
    // The factor with two decimals and a times sign: "1.25x".
    static std::string SensitivityText(float factor);

    static void describe(engine::ComponentTypeBuilder<SettingsMenu>& t);

  protected:
    void onEnable() override;

  private:
    // Changes the look settings through `change`, applies them to a live player, refreshes.
    template <class Change>
    void ChangeLook(Change change);
};

}  // namespace game
