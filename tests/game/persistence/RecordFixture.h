#pragma once
// Shared set-up for the saved-record tests: a data folder that outlives runtimes, a runtime on
// it, and no record held before or after each test (the record store is process-wide).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "game/persistence/GameData.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/TempFolder.h"

namespace game::test {

inline const std::string kRecordKey = "GameData_PrefsKey";
inline const std::string kFreshText =
    R"({"MusicOn":true,"SoundOn":true,"SelectedLevel":0,"UnlockedLevels":0,"MAX_LEVELS":10})";

class RecordFixture : public ::testing::Test {
  protected:
    ~RecordFixture() override { runtime.reset(); }

    // Starts the game (again) on the same data folder.
    engine::test::TestRuntime& start(engine::RuntimeConfig config = {}) {
        runtime.reset();
        runtime = std::make_unique<engine::test::TestRuntime>(folder.path(), std::move(config));
        return *runtime;
    }
    // Closes the game the way a new process would see it: the runtime writes its preferences
    // on the way out, and the record held in memory is gone.
    void quit() { runtime.reset(); }
    engine::Preferences& prefs() { return runtime->rt().prefs(); }
    std::string stored() { return prefs().getString(kRecordKey, "<nothing>"); }

    engine::LogCapture quiet;  // keeps the store's log lines off the console
    engine::test::TempFolder folder{"records"};
    std::unique_ptr<engine::test::TestRuntime> runtime;
};

}  // namespace game::test
