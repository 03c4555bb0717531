/*
 * Changes the player's settings from the panel's operations and rewrites the labels from the
 * stored values after each change. Music and sound live in the GameData record and go through the
 * audio manager when there is one; the other settings live in the runtime's preferences. The look
 * and comfort operations share ChangeLook, while the two dirt cue switches write their preference
 * directly. Each change must be stored before the closing Refresh, which reads it back.
 */
#include "game/flow/SettingsMenu.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "engine/core/Runtime.h"
#include "game/audio/AudioManager.h"
#include "game/flow/UiClick.h"
#include "game/persistence/GameData.h"
#include "game/player/ComfortSettings.h"
#include "game/player/LookSettings.h"
#include "game/player/PlayerLookSettings.h"
#include "game/washing/DirtCue.h"

namespace game {

using engine::setText;

namespace {

// The player camera's angle as the player rig authors it: what the setting shows while
// nothing is stored.
constexpr float kAuthoredFieldOfView = 60.0f;

}  // namespace

// Each string is registered beside its own member and is separate from the C++ name, so renaming a
// member does not rename what is registered.
void SettingsMenu::describe(engine::ComponentTypeBuilder<SettingsMenu>& t) {
    t.field("musicText", &SettingsMenu::musicText)
        .field("soundText", &SettingsMenu::soundText)
        .field("sensitivityText", &SettingsMenu::sensitivityText)
        .field("invertText", &SettingsMenu::invertText)
        .field("dirtTickText", &SettingsMenu::dirtTickText)
        .field("dirtRumbleText", &SettingsMenu::dirtRumbleText)
        .operation("ToggleMusic", &SettingsMenu::ToggleMusic)
        .operation("ToggleSound", &SettingsMenu::ToggleSound)
        .operation("LookSensitivityUp", &SettingsMenu::LookSensitivityUp)
        .operation("LookSensitivityDown", &SettingsMenu::LookSensitivityDown)
        .operation("ToggleInvertLook", &SettingsMenu::ToggleInvertLook)
        .field("fieldOfViewText", &SettingsMenu::fieldOfViewText)
        .field("sprayToggleText", &SettingsMenu::sprayToggleText)
        .field("highContrastText", &SettingsMenu::highContrastText)
        .field("reducedMotionText", &SettingsMenu::reducedMotionText)
        .field("largeTextText", &SettingsMenu::largeTextText)
        .field("captionsText", &SettingsMenu::captionsText)
        .field("leftHandedText", &SettingsMenu::leftHandedText)
        .operation("FieldOfViewUp", &SettingsMenu::FieldOfViewUp)
        .operation("FieldOfViewDown", &SettingsMenu::FieldOfViewDown)
        .operation("ToggleSprayToggle", &SettingsMenu::ToggleSprayToggle)
        .operation("ToggleHighContrastDirt", &SettingsMenu::ToggleHighContrastDirt)
        .operation("ToggleReducedMotion", &SettingsMenu::ToggleReducedMotion)
        .operation("ToggleLargeText", &SettingsMenu::ToggleLargeText)
        .operation("ToggleCaptions", &SettingsMenu::ToggleCaptions)
        .operation("ToggleLeftHandedTouch", &SettingsMenu::ToggleLeftHandedTouch)
        .operation("ToggleDirtTick", &SettingsMenu::ToggleDirtTick)
        .operation("ToggleDirtRumble", &SettingsMenu::ToggleDirtRumble)
        .operation("Refresh", &SettingsMenu::Refresh);
}

std::string SettingsMenu::SwitchText(bool on) {
    return on ? "On" : "Off";
}

// Two decimals are kept, so 1.5 gives "1.50x"; snprintf cuts a longer text to 31 characters
// instead of writing past the buffer.
std::string SettingsMenu::SensitivityText(float factor) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2fx", static_cast<double>(factor));
    return buffer;
}

// Rounds for display only: 72.6 shows as "73" and the stored value stays as it is.
std::string SettingsMenu::FieldOfViewText(float degrees) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(degrees));
    return buffer;
}

std::string SettingsMenu::SprayModeText(bool toggle) {
    return toggle ? "Toggle" : "Hold";
}

void SettingsMenu::onEnable() {
    Refresh();
}

// Holds no values of its own: everything is read again from the record and the preferences, so
// changes made elsewhere since the last call show too.
void SettingsMenu::Refresh() {
    const GameData& data = GameData::Instance();
    const engine::Preferences& prefs = runtime().prefs();
    setText(musicText, SwitchText(data.MusicOn));
    setText(soundText, SwitchText(data.SoundOn));
    setText(sensitivityText, SensitivityText(LookSettings::Sensitivity(prefs)));
    setText(invertText, SwitchText(LookSettings::InvertLook(prefs)));
    setText(fieldOfViewText,
            FieldOfViewText(ComfortSettings::FieldOfView(prefs, kAuthoredFieldOfView)));
    setText(sprayToggleText,
            SprayModeText(ComfortSettings::Get(prefs, ComfortSettings::kSprayToggleKey)));
    // These five switches share one format, so they form a table of label and key. It holds
    // pointers to the Refs, not copies; the members outlive this local array. Another on/off
    // comfort label needs a row here as well as its own operation.
    const std::pair<const engine::Ref<engine::Text>*, std::string_view> switches[] = {
        {&highContrastText, ComfortSettings::kHighContrastDirtKey},
        {&reducedMotionText, ComfortSettings::kReducedMotionKey},
        {&largeTextText, ComfortSettings::kLargeTextKey},
        {&captionsText, ComfortSettings::kCaptionsKey},
        {&leftHandedText, ComfortSettings::kLeftHandedTouchKey}};
    for (const auto& [text, key] : switches)
        setText(*text, SwitchText(ComfortSettings::Get(prefs, key)));
    setText(dirtTickText, SwitchText(DirtCue::TickOn(prefs)));
    setText(dirtRumbleText, SwitchText(DirtCue::RumbleOn(prefs)));
}

// The wanted value is the opposite of the record's. With an audio manager the change goes through
// SetMusicOn; without one the record is written and saved here, so the choice is kept. Refresh
// then reads MusicOn, so either branch must have updated the record by then.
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

// Takes the same two paths as ToggleMusic, with SoundOn.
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

// The common path of the look and comfort operations. The template is defined here and not in the
// header, so its callers have to be in this source file.
template <class Change>
void SettingsMenu::ChangeLook(Change change) {
    // The preferences are changed first, because Apply gets no arguments and has to find the new
    // values itself. With no live player only the stored value changes.
    change(runtime().prefs());
    if (PlayerLookSettings* player = PlayerLookSettings::Instance.get())
        player->Apply();
    flow::PlayUiClick();
    Refresh();
}

// Only a direction is passed, 1 for up and -1 for down; the size of a step is decided in
// LookSettings.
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

// Does not go through ChangeLook: the cue reads its switches itself, so the player's look settings
// need no Apply.
void SettingsMenu::ToggleDirtTick() {
    engine::Preferences& prefs = runtime().prefs();
    DirtCue::SetTickOn(prefs, !DirtCue::TickOn(prefs));
    flow::PlayUiClick();
    Refresh();
}

void SettingsMenu::ToggleDirtRumble() {
    engine::Preferences& prefs = runtime().prefs();
    DirtCue::SetRumbleOn(prefs, !DirtCue::RumbleOn(prefs));
    flow::PlayUiClick();
    Refresh();
}

}  // namespace game

namespace game {

// Passes the same authored angle as Refresh does, so the step and the label use one fallback while
// nothing is stored.
void SettingsMenu::FieldOfViewUp() {
    ChangeLook([](engine::Preferences& prefs) {
        ComfortSettings::StepFieldOfView(prefs, 1, kAuthoredFieldOfView);
    });
}

void SettingsMenu::FieldOfViewDown() {
    ChangeLook([](engine::Preferences& prefs) {
        ComfortSettings::StepFieldOfView(prefs, -1, kAuthoredFieldOfView);
    });
}

// This switch and the ones below differ only in their key. Refresh must read the same key, or the
// label would not follow the change.
void SettingsMenu::ToggleSprayToggle() {
    ChangeLook([](engine::Preferences& prefs) {
        ComfortSettings::Toggle(prefs, ComfortSettings::kSprayToggleKey);
    });
}

void SettingsMenu::ToggleHighContrastDirt() {
    ChangeLook([](engine::Preferences& prefs) {
        ComfortSettings::Toggle(prefs, ComfortSettings::kHighContrastDirtKey);
    });
}

void SettingsMenu::ToggleReducedMotion() {
    ChangeLook([](engine::Preferences& prefs) {
        ComfortSettings::Toggle(prefs, ComfortSettings::kReducedMotionKey);
    });
}

void SettingsMenu::ToggleLargeText() {
    ChangeLook([](engine::Preferences& prefs) {
        ComfortSettings::Toggle(prefs, ComfortSettings::kLargeTextKey);
    });
}

void SettingsMenu::ToggleCaptions() {
    ChangeLook([](engine::Preferences& prefs) {
        ComfortSettings::Toggle(prefs, ComfortSettings::kCaptionsKey);
    });
}

void SettingsMenu::ToggleLeftHandedTouch() {
    ChangeLook([](engine::Preferences& prefs) {
        ComfortSettings::Toggle(prefs, ComfortSettings::kLeftHandedTouchKey);
    });
}

}  // namespace game
