#pragma once
// Shared set-up for the saved-record tests: a data folder that outlives runtimes, a runtime on
// it, and no record held before or after each test (the record store is process-wide).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/services/LogCapture.h"
#include "game/gameplay/GameData.h"
#include "tests/game/persistence/GameTestRuntime.h"
#include "tests/game/persistence/TempFolder.h"

namespace game::test {

inline const std::string kRecordKey = "GameData_PrefsKey";
inline const std::string kFreshText =
    R"({"MusicOn":true,"SoundOn":true,"SelectedLevel":0,"UnlockedLevels":0,"MAX_LEVELS":10})";

class RecordFixture : public ::testing::Test {
  protected:
    RecordFixture() { GameData::Unload(); }
    ~RecordFixture() override {
        runtime.reset();
        GameData::Unload();
    }

    // Starts the game (again) on the same data folder.
    GameTestRuntime& start(engine::RuntimeConfig config = {}) {
        runtime.reset();
        runtime = std::make_unique<GameTestRuntime>(folder.path(), std::move(config));
        return *runtime;
    }
    // Closes the game the way a new process would see it: the runtime writes its preferences
    // on the way out, and the record held in memory is gone.
    void quit() {
        runtime.reset();
        GameData::Unload();
    }
    engine::Preferences& prefs() { return runtime->prefs(); }
    std::string stored() { return prefs().getString(kRecordKey, "<nothing>"); }

    engine::LogCapture quiet;  // keeps the store's log lines off the console
    TempFolder folder{"records"};
    std::unique_ptr<GameTestRuntime> runtime;
};

}  // namespace game::test
