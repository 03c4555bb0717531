#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/FieldList.h"
#include "game/persistence/DataBase.h"

namespace game {

// The player's progress and audio switches: the one saved record of the game.
class GameData : public DataManagementX::DataBase<GameData> {
  public:
    static constexpr std::string_view kFullName = "GameData";

    bool MusicOn = true;
    bool SoundOn = true;
    // Zero-based: 0 is level 1, 9 is level 10.
    int SelectedLevel = 0;
    // Zero-based highest unlocked level; levels 0..UnlockedLevels can be chosen.
    int UnlockedLevels = 0;

    // One-based number of the selected level in the held record (loads it if needed).
    static int CURRENT_LEVEL() { return Instance().SelectedLevel + 1; }
    int MAX_LEVELS() const { return 10; }

    static void describeFields(engine::FieldList<GameData>& f) {
        f.field("MusicOn", &GameData::MusicOn)
            .field("SoundOn", &GameData::SoundOn)
            .field("SelectedLevel", &GameData::SelectedLevel)
            .field("UnlockedLevels", &GameData::UnlockedLevels);
    }
    // A stored text may hold any number; the game only knows levels 0..9.
    static void checkRead(GameData& record, std::vector<std::string>& problems) {
        DataManagementX::clampOnRead(record.SelectedLevel, 0, 9, "SelectedLevel", problems);
        DataManagementX::clampOnRead(record.UnlockedLevels, 0, 9, "UnlockedLevels", problems);
    }
    template <class P>
    static void describeProperties(P& p) {
        p.property("MAX_LEVELS", &GameData::MAX_LEVELS);
    }
};

}  // namespace game
