#include "game/flow/SettingsMenu.h"

#include <cstdio>

#include "engine/core/Runtime.h"
#include "game/audio/AudioManager.h"
#include "game/flow/UiClick.h"
#include "game/persistence/GameData.h"
#include "game/player/LookSettings.h"
#include "game/player/PlayerLookSettings.h"
#include "game/washing/SpeckCue.h"

namespace game {

using engine::setText;

void SettingsMenu::describe(engine::ComponentTypeBuilder<SettingsMenu>& t) {
    t.field("musicText", &SettingsMenu::musicText)
        .field("soundText", &SettingsMenu::soundText)
        .field("sensitivityText", &SettingsMenu::sensitivityText)
        .field("invertText", &SettingsMenu::invertText)
        .field("speckTickText", &SettingsMenu::speckTickText)
        .field("speckRumbleText", &SettingsMenu::speckRumbleText)
        .operation("ToggleMusic", &SettingsMenu::ToggleMusic)
        .operation("ToggleSound", &SettingsMenu::ToggleSound)
        .operation("LookSensitivityUp", &SettingsMenu::LookSensitivityUp)
        .operation("LookSensitivityDown", &SettingsMenu::LookSensitivityDown)
        .operation("ToggleInvertLook", &SettingsMenu::ToggleInvertLook)
        .operation("ToggleSpeckTick", &SettingsMenu::ToggleSpeckTick)
        .operation("ToggleSpeckRumble", &SettingsMenu::ToggleSpeckRumble)
        .operation("Refresh", &SettingsMenu::Refresh);
}

std::string SettingsMenu::SwitchText(bool on) {
    return on ? "On" : "Off";
}

std::string SettingsMenu::SensitivityText(float factor) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2fx", static_cast<double>(factor));
    return buffer;
}

void SettingsMenu::onEnable() {
    Refresh();
}

void SettingsMenu::Refresh() {
    const GameData& data = GameData::Instance();
    const engine::Preferences& prefs = runtime().prefs();
    setText(musicText, SwitchText(data.MusicOn));
    setText(soundText, SwitchText(data.SoundOn));
    setText(sensitivityText, SensitivityText(LookSettings::Sensitivity(prefs)));
    setText(invertText, SwitchText(LookSettings::InvertLook(prefs)));
    setText(speckTickText, SwitchText(SpeckCue::TickOn(prefs)));
    setText(speckRumbleText, SwitchText(SpeckCue::RumbleOn(prefs)));
}

void SettingsMenu::ToggleMusic() {
    const bool on = !GameData::Instance().MusicOn;
    if (AudioManager* audio = AudioManager::Instance.get()) {
        audio->SetMusicOn(on);
    } else {
        GameData::Instance().MusicOn = on;
        GameData::Save();
    }
    flow::PlayUiClick();
    Refresh();
}

void SettingsMenu::ToggleSound() {
    const bool on = !GameData::Instance().SoundOn;
    if (AudioManager* audio = AudioManager::Instance.get()) {
        audio->SetSoundOn(on);
    } else {
        GameData::Instance().SoundOn = on;
        GameData::Save();
    }
    // Heard only when the sound has just been switched on.
    flow::PlayUiClick();
    Refresh();
}

template <class Change>
void SettingsMenu::ChangeLook(Change change) {
    change(runtime().prefs());
    if (PlayerLookSettings* player = PlayerLookSettings::Instance.get())
        player->Apply();
    flow::PlayUiClick();
    Refresh();
}

void SettingsMenu::LookSensitivityUp() {
    ChangeLook([](engine::Preferences& prefs) { LookSettings::StepSensitivity(prefs, 1); });
}

void SettingsMenu::LookSensitivityDown() {
    ChangeLook([](engine::Preferences& prefs) { LookSettings::StepSensitivity(prefs, -1); });
}

void SettingsMenu::ToggleInvertLook() {
    ChangeLook([](engine::Preferences& prefs) {
        LookSettings::SetInvertLook(prefs, !LookSettings::InvertLook(prefs));
    });
}

void SettingsMenu::ToggleSpeckTick() {
    engine::Preferences& prefs = runtime().prefs();
    SpeckCue::SetTickOn(prefs, !SpeckCue::TickOn(prefs));
    flow::PlayUiClick();
    Refresh();
}

void SettingsMenu::ToggleSpeckRumble() {
    engine::Preferences& prefs = runtime().prefs();
    SpeckCue::SetRumbleOn(prefs, !SpeckCue::RumbleOn(prefs));
    flow::PlayUiClick();
    Refresh();
}

}  // namespace game
