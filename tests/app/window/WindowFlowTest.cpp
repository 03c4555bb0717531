// The window's scripted player without a level: from the first scene through the main menu
// and the level selection into level 1, by the real buttons, in a hidden window.

#include <gtest/gtest.h>

#include <string>

#include "app/AppSetup.h"
#include "app/window/SdlWindow.h"
#include "app/window/WindowGame.h"
#include "game/gameplay/GameData.h"
#include "tests/app/ConsoleCapture.h"
#include "tests/support/TempFolder.h"

namespace app::window {
namespace {

class WindowFlowTest : public ::testing::Test {
  protected:
    WindowFlowTest() {
        registerComponents();
        GameData::Unload();
    }
    ~WindowFlowTest() override { GameData::Unload(); }

    void SetUp() override {
        WindowSettings probe;
        probe.hidden = true;
        std::string reason;
        if (!SdlWindow::open(probe, reason))
            GTEST_SKIP() << "no display to draw on: " << reason;
    }

    engine::test::TempFolder folder{"window-flow"};
};

TEST_F(WindowFlowTest, TheScriptedPlayerClicksThroughTheMenusIntoLevelOne) {
    CommandLine line;
    line.autoplay = true;
    // The splash (3 s), the menu, the level selection and its 5 s loading screen, and a
    // couple of seconds of the level: 12 s of frames of 1/60 s.
    line.frames = 720;
    line.dataFolder = folder.path() / "data";
    WindowOptions options;
    options.hidden = true;
    options.width = 320;
    options.height = 180;
    std::string out;
    std::string err;
    {
        test::ConsoleCapture console;
        ASSERT_EQ(runWindowGame(line, options), 0);
        out = console.out();
        err = console.err();
    }
    const std::size_t play = out.find("clicking 'Play Button' in MainMenu");
    const std::size_t level = out.find("clicking 'Level 1 Button' in LevelSelection");
    ASSERT_NE(play, std::string::npos) << out;
    ASSERT_NE(level, std::string::npos) << out;
    EXPECT_LT(play, level);
    // The level's player reports once it plays level 1.
    EXPECT_NE(out.find(", level 1, ", level), std::string::npos) << out;
    EXPECT_EQ(err, "");
}

}  // namespace
}  // namespace app::window
