/*
 * Reads and updates one best time per level in the preferences. Reading and offering share one
 * test of what counts as a time, so an unusable stored value is treated as absent and the next
 * usable offer replaces it.
 */
#include "game/gameplay/LevelBestTime.h"

#include <cmath>

#include "engine/services/Preferences.h"

namespace game {

namespace {

bool isUsableTime(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f;
}

}  // namespace

std::string LevelBestTime::Key(int level) {
    return std::string(kKeyPrefix) + std::to_string(level);
}

std::optional<float> LevelBestTime::Read(const engine::Preferences& prefs, int level) {
    const std::string key = Key(level);
    if (!prefs.hasKey(key))
        return std::nullopt;
    const float stored = prefs.getFloat(key, 0.0f);
    if (!isUsableTime(stored))
        return std::nullopt;
    return stored;
}

bool LevelBestTime::Offer(engine::Preferences& prefs, int level, float seconds) {
    if (!isUsableTime(seconds))
        return false;
    const std::optional<float> best = Read(prefs, level);
    // An equal time is not a new best: with 70 stored, 70 is refused and 69.5 is stored.
    if (best && *best <= seconds)
        return false;
    prefs.setFloat(Key(level), seconds);
    return true;
}

}  // namespace game
