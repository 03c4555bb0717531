#pragma once

#include <string_view>

namespace engine {
class Preferences;
}

namespace game {

// The player's look settings, each under its own preference key beside the saved record:
// "LookSensitivity", a factor on the player's authored look speed (float, 0.25 to 3 in steps
// of 0.25, 1 when nothing is stored), and "InvertLook" (int, 1 when the pointer going up
// looks down). A stored value out of range is clamped; one that is not a number reads as 1.
class LookSettings {
  public:
    static constexpr std::string_view kSensitivityKey = "LookSensitivity";
    static constexpr std::string_view kInvertKey = "InvertLook";
    static constexpr float kDefaultSensitivity = 1.0f;
    static constexpr float kMinSensitivity = 0.25f;
    static constexpr float kMaxSensitivity = 3.0f;
    static constexpr float kSensitivityStep = 0.25f;

    static float Sensitivity(const engine::Preferences& prefs);
    static bool InvertLook(const engine::Preferences& prefs);
    // Stores the factor, clamped to the range and rounded to a whole step.
    static void SetSensitivity(engine::Preferences& prefs, float factor);
    // One step up (positive) or down (negative) from the stored factor, within the range.
    static void StepSensitivity(engine::Preferences& prefs, int steps);
    static void SetInvertLook(engine::Preferences& prefs, bool invert);
};

}  // namespace game
