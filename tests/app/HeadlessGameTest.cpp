#include "app/HeadlessGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "game/gameplay/GameData.h"
#include "tests/app/ConsoleCapture.h"
#include "tests/support/TempFolder.h"

namespace app::test {
namespace {

class HeadlessGameTest : public ::testing::Test {
  protected:
    HeadlessGameTest() {
        registerComponents();
        GameData::Unload();
    }
    ~HeadlessGameTest() override { GameData::Unload(); }

    CommandLine headless(long long frames) {
        CommandLine line;
        line.headless = true;
        line.frames = frames;
        line.dataFolder = folder / "data";
        return line;
    }

    engine::test::TempFolder folder{"headless"};
    engine::LogCapture log;
};

TEST_F(HeadlessGameTest, RunsTheDemoForTheAskedFramesAndLeavesTheRecordOnDisk) {
    ConsoleCapture console;
    EXPECT_EQ(runHeadless(headless(3)), 0) << console.err();
    EXPECT_NE(console.out().find("ran 3 frames"), std::string::npos) << console.out();
    EXPECT_TRUE(log.contains("demo: scene 'Demo' started"));
    const engine::Preferences prefs(folder / "data" / "prefs.json");
    EXPECT_EQ(
        prefs.getString("GameData_PrefsKey"),
        R"({"MusicOn":true,"SoundOn":true,"SelectedLevel":0,"UnlockedLevels":0,"MAX_LEVELS":10})");
}

TEST_F(HeadlessGameTest, AContentFolderWithoutABuildListFailsWithAMessage) {
    CommandLine line = headless(3);
    line.contentFolder = folder / "empty-content";
    std::filesystem::create_directories(line.contentFolder);
    ConsoleCapture console;
    EXPECT_EQ(runHeadless(line), 2);
    EXPECT_NE(console.err().find("build.json"), std::string::npos) << console.err();
}

}  // namespace
}  // namespace app::test
