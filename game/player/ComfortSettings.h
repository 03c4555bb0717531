#pragma once

#include <string_view>

#include "engine/math/Color.h"

namespace engine {
class Preferences;
}

namespace game {

// The comfort and accessibility settings, each under its own preference key beside the saved
// record (as the look settings are):
//   "FieldOfView"      the player camera's vertical angle, 60 to 100 degrees in steps of 5;
//                      nothing stored keeps the camera's authored angle;
//   "SprayToggle"      1: one press of spray starts the water and the next stops it;
//   "HighContrastDirt" 1: the dirt left shows in a strong colour-blind-safe magenta;
//   "ReducedMotion"    1: the washer's sway and shake are scaled down to kReducedMotionScale;
//   "LargeText"        1: UI text is drawn kLargeTextScale times larger, where it fits;
//   "Captions"         1: the game's sound cues show a short caption on screen;
//   "LeftHandedTouch"  1: the touch stick on the right, the buttons on the left.
// The switches are ints (0 or 1); a stored angle out of range is clamped to it.
class ComfortSettings {
  public:
    static constexpr std::string_view kFieldOfViewKey = "FieldOfView";
    static constexpr std::string_view kSprayToggleKey = "SprayToggle";
    static constexpr std::string_view kHighContrastDirtKey = "HighContrastDirt";
    static constexpr std::string_view kReducedMotionKey = "ReducedMotion";
    static constexpr std::string_view kLargeTextKey = "LargeText";
    static constexpr std::string_view kCaptionsKey = "Captions";
    static constexpr std::string_view kLeftHandedTouchKey = "LeftHandedTouch";

    static constexpr float kMinFieldOfView = 60.0f;
    static constexpr float kMaxFieldOfView = 100.0f;
    static constexpr float kFieldOfViewStep = 5.0f;
    static constexpr float kReducedMotionScale = 0.15f;
    static constexpr float kLargeTextScale = 1.3f;
    // A strong magenta: players with every common kind of colour blindness tell it from the yard's
    // greens, browns and greys.
    static constexpr engine::Color kHighContrastDirtColor{0.8f, 0.1f, 0.75f, 1.0f};

    // The stored angle, or `authored` (clamped to the range) when none is stored.
    static float FieldOfView(const engine::Preferences& prefs, float authored);
    // One step up (positive) or down (negative) from the shown angle, within the range.
    static void StepFieldOfView(engine::Preferences& prefs, int steps, float authored);

    static bool Get(const engine::Preferences& prefs, std::string_view key);
    static void Set(engine::Preferences& prefs, std::string_view key, bool on);
    static void Toggle(engine::Preferences& prefs, std::string_view key);

    // The factor on sway and shake: 1, or kReducedMotionScale with "ReducedMotion".
    static float MotionScale(const engine::Preferences& prefs);
    // The factor on UI text sizes: 1, or kLargeTextScale with "LargeText".
    static float TextScale(const engine::Preferences& prefs);
};

}  // namespace game
