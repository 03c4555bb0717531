/*
 * Reads and writes the look preferences, passing the sensitivity through the same rounding and
 * clamping in both directions.
 */
#include "game/player/LookSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/services/Preferences.h"

namespace game {

namespace {

float clampedStep(float factor) {
    // Tested first because NaN would pass through both round and clamp. Otherwise 1.1 / 0.25 = 4.4
    // rounds to 4 and gives 1.0, while 0.05 rounds to 0 and is clamped up to 0.25.
    if (!std::isfinite(factor))
        return LookSettings::kDefaultSensitivity;
    const float stepped =
        std::round(factor / LookSettings::kSensitivityStep) * LookSettings::kSensitivityStep;
    return std::clamp(stepped, LookSettings::kMinSensitivity, LookSettings::kMaxSensitivity);
}

}  // namespace

float LookSettings::Sensitivity(const engine::Preferences& prefs) {
    return clampedStep(prefs.getFloat(std::string(kSensitivityKey), kDefaultSensitivity));
}

bool LookSettings::InvertLook(const engine::Preferences& prefs) {
    // A stored number other than 1 reads as not inverted.
    return prefs.getInt(std::string(kInvertKey), 0) == 1;
}

void LookSettings::SetSensitivity(engine::Preferences& prefs, float factor) {
    prefs.setFloat(std::string(kSensitivityKey), clampedStep(factor));
}

void LookSettings::StepSensitivity(engine::Preferences& prefs, int steps) {
    SetSensitivity(prefs, Sensitivity(prefs) + static_cast<float>(steps) * kSensitivityStep);
}

void LookSettings::SetInvertLook(engine::Preferences& prefs, bool invert) {
    prefs.setInt(std::string(kInvertKey), invert ? 1 : 0);
}

}  // namespace game
