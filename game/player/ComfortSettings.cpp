/*
 * Reads and writes the comfort options straight from preferences, holding no state of its own, so
 * a change shows at the next read. The angle passes through one clamp on both reading and writing,
 * and the switches share Get and Set.
 */
#include "game/player/ComfortSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/services/Preferences.h"

namespace game {

namespace {

float clampedAngle(float degrees) {
    // std::clamp would let NaN through, since its comparisons all fail.
    if (!std::isfinite(degrees))
        return ComfortSettings::kMinFieldOfView;
    return std::clamp(degrees, ComfortSettings::kMinFieldOfView, ComfortSettings::kMaxFieldOfView);
}

}  // namespace

float ComfortSettings::FieldOfView(const engine::Preferences& prefs, float authored) {
    const std::string key(kFieldOfViewKey);
    if (!prefs.hasKey(key))
        return clampedAngle(authored);
    return clampedAngle(prefs.getFloat(key, authored));
}

void ComfortSettings::StepFieldOfView(engine::Preferences& prefs, int steps, float authored) {
    // Rounding puts the result on a multiple of 5: from 72, one step up gives 14.4 + 1 = 15.4,
    // rounded to 15, so 75.
    const float stepped =
        std::round(FieldOfView(prefs, authored) / kFieldOfViewStep + static_cast<float>(steps)) *
        kFieldOfViewStep;
    prefs.setFloat(std::string(kFieldOfViewKey), clampedAngle(stepped));
}

bool ComfortSettings::Get(const engine::Preferences& prefs, std::string_view key) {
    // A missing key or a number other than 1 counts as off.
    return prefs.getInt(std::string(key), 0) == 1;
}

void ComfortSettings::Set(engine::Preferences& prefs, std::string_view key, bool on) {
    prefs.setInt(std::string(key), on ? 1 : 0);
}

void ComfortSettings::Toggle(engine::Preferences& prefs, std::string_view key) {
    Set(prefs, key, !Get(prefs, key));
}

float ComfortSettings::MotionScale(const engine::Preferences& prefs) {
    return Get(prefs, kReducedMotionKey) ? kReducedMotionScale : 1.0f;
}

float ComfortSettings::TextScale(const engine::Preferences& prefs) {
    return Get(prefs, kLargeTextKey) ? kLargeTextScale : 1.0f;
}

}  // namespace game
