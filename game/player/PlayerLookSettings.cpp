/*
 * Combines the authored look speed and camera angle with the stored preferences and writes the
 * results to the controller and its camera. The authored values are captured once and Apply starts
 * from them, so repeated calls do not compound.
 */
#include "game/player/PlayerLookSettings.h"

#include <string>

#include "engine/character/FirstPersonController.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/services/Preferences.h"
#include "game/player/ComfortSettings.h"
#include "game/player/LookSettings.h"

namespace game {

void PlayerLookSettings::describe(engine::ComponentTypeBuilder<PlayerLookSettings>& t) {
    t.require<engine::FirstPersonController>().operation("Apply", &PlayerLookSettings::Apply);
}

void PlayerLookSettings::onCreate() {
    if (!Instance)
        Instance = engine::refTo(this);
    // Has to come before Apply, which overwrites this field: an authored 2 with a factor of 1.5
    // leaves 3 there, and taking that as the base would give 4.5.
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
    // Without a camera the speed and inversion are already set; only the field of view waits for a
    // later Apply.
    engine::Camera* camera = Camera();
    if (!camera)
        return;
    // The authored angle is taken the first time the camera is there (it may be created after
    // the player's own components).
    if (!baseFieldOfView)
        baseFieldOfView = camera->fieldOfView;
    // With no angle stored the camera keeps its authored one exactly.
    camera->fieldOfView = prefs.hasKey(std::string(ComfortSettings::kFieldOfViewKey))
                              ? ComfortSettings::FieldOfView(prefs, *baseFieldOfView)
                              : *baseFieldOfView;
}

// Applies again for a camera that appeared after onCreate.
void PlayerLookSettings::onStart() {
    Apply();
}

engine::Camera* PlayerLookSettings::Camera() const {
    const auto* walker = getComponent<engine::FirstPersonController>();
    const engine::SceneObject* holder = walker ? walker->cameraObject() : nullptr;
    return holder ? holder->getComponent<engine::Camera>() : nullptr;
}

}  // namespace game
