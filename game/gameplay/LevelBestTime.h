#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Preferences;
}

namespace game {

// The best finish time of each level, kept in the preferences beside the saved record, one
// float key per level ("BestTime_1" for level 1, in game seconds), so the record's stored text
// never changes for it. A stored value that is not a finite, positive number counts as none.
class LevelBestTime {
  public:
    static constexpr std::string_view kKeyPrefix = "BestTime_";

    // The key of a one-based level number: "BestTime_3".
    static std::string Key(int level);
    // The stored best of a one-based level, if there is one.
    static std::optional<float> Read(const engine::Preferences& prefs, int level);
    // Stores `seconds` as the level's best when no best is stored or it is faster than the
    // stored one; true exactly when it was stored. A time that is not finite and positive is
    // never stored.
    static bool Offer(engine::Preferences& prefs, int level, float seconds);
};

}  // namespace game
