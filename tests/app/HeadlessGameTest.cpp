#include "app/HeadlessGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "game/persistence/GameData.h"
#include "tests/app/ConsoleCapture.h"
#include "tests/support/TempFolder.h"

namespace app::test {
namespace {

class HeadlessGameTest : public ::testing::Test {
  protected:
    HeadlessGameTest() { registerComponents(); }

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

// Without a level the game starts at the first scene, as a player's does. On a first start
// the splash waits on the privacy panel: nothing moves on until the player accepts.
TEST_F(HeadlessGameTest, OnAFirstStartTheSplashWaitsOnThePrivacyPanel) {
    ConsoleCapture console;
    EXPECT_EQ(runHeadless(headless(600)), 0) << console.err();
    EXPECT_NE(console.out().find("ran 600 frames"), std::string::npos) << console.out();
    EXPECT_FALSE(log.contains("GameData_PrefsKey ------ Loaded"));
    const engine::Preferences prefs(folder / "data" / "prefs.json");
    EXPECT_FALSE(prefs.hasKey("PrivacyPolicy"));
}

// Once the policy was accepted, the splash loads the record (made and stored on a first
// start) before it opens the main menu at 3 s.
TEST_F(HeadlessGameTest, StartsAtTheSplashWhichLoadsTheRecordAndLeavesItOnDisk) {
    {
        engine::Preferences earlier(folder / "data" / "prefs.json");
        earlier.setInt("PrivacyPolicy", 1);
        earlier.save();
    }
    ConsoleCapture console;
    EXPECT_EQ(runHeadless(headless(240)), 0) << console.err();
    EXPECT_NE(console.out().find("ran 240 frames"), std::string::npos) << console.out();
    EXPECT_TRUE(log.contains("GameData_PrefsKey ------ Loaded"));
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
