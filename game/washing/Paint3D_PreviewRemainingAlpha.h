#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace game {

class Paint3D_ObjectToBeWashed;

// Makes the dirt still left on the level objective's objects glow for a moment, so the player
// finds missed spots: when asked (the level does at player control), when Tab is pressed, and,
// with previewAuto, every previewDelay seconds. Requests while a preview runs are dropped. Runs
// on game time, so it stands still while the game is paused; washed objects are left alone.
class Paint3D_PreviewRemainingAlpha : public engine::Component {
    KORVANE_COMPONENT(Paint3D_PreviewRemainingAlpha)

    // Taken from the current level's objective at start; none until then.
    std::optional<std::vector<engine::Ref<Paint3D_ObjectToBeWashed>>> m_WashingObjects;
    bool previewAuto = false;
    float previewDelay = 5.0f;
    float autoTimer = 0.0f;
    std::string EmissionKey = "EMISSION";
    std::string DirtKey = "DIRT_EMISSION";
    int ColorEmissionID;
    bool isWorking = false;

    Paint3D_PreviewRemainingAlpha();

    // Starts a preview that waits `delay`, then rises and falls for `duration` seconds each;
    // nothing while one runs or without objects.
    void Preview(float duration, float delay = 0.0f);
    // Turns the emission keywords on or off for the objects not yet washed.
    void EnableKeywords(bool value);

    static void describe(engine::ComponentTypeBuilder<Paint3D_PreviewRemainingAlpha>& t);

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    engine::Routine PreviewRoutine(float duration, float delay);
    void SetGlow(float timer);
};

}  // namespace game
