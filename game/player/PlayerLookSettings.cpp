#include "game/player/PlayerLookSettings.h"

#include "engine/character/FirstPersonController.h"
#include "engine/core/Runtime.h"
#include "game/player/LookSettings.h"

namespace game {

void PlayerLookSettings::describe(engine::ComponentTypeBuilder<PlayerLookSettings>& t) {
    t.require<engine::FirstPersonController>().operation("Apply", &PlayerLookSettings::Apply);
}

void PlayerLookSettings::onCreate() {
    if (!Instance)
        Instance = engine::refTo(this);
    if (const auto* walker = getComponent<engine::FirstPersonController>())
        baseSensitivity = walker->lookSensitivity;
    Apply();
}

void PlayerLookSettings::Apply() {
    auto* walker = getComponent<engine::FirstPersonController>();
    if (!walker)
        return;
    const engine::Preferences& prefs = runtime().prefs();
    walker->lookSensitivity = baseSensitivity * LookSettings::Sensitivity(prefs);
    walker->invertLook = LookSettings::InvertLook(prefs);
}

}  // namespace game
