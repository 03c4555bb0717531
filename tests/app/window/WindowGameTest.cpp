// The game in a (hidden) window end to end: a level played by the scripted player for some
// frames, with a screenshot of the last frame, and the scripted player's way through the menus.

#include "app/window/WindowGame.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "app/window/SdlWindow.h"
#include "game/persistence/GameData.h"
#include "tests/app/ConsoleCapture.h"
#include "tests/support/TempFolder.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace app::window {
namespace {

class WindowGameTest : public ::testing::Test {
  protected:
    WindowGameTest() { registerComponents(); }

    void SetUp() override {
        WindowSettings probe;
        probe.hidden = true;
        std::string reason;
        if (!SdlWindow::open(probe, reason))
            GTEST_SKIP() << "no display to draw on: " << reason;
    }

    engine::test::TempFolder folder{"window-game"};
};

// A saved screenshot read back as RGBA rows from the top down; empty when it cannot be read.
struct Shot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    static Shot load(const std::filesystem::path& file) {
        Shot shot;
        int channels = 0;
        stbi_uc* pixels = stbi_load(file.string().c_str(), &shot.width, &shot.height, &channels, 4);
        if (!pixels)
            return {};
        shot.rgba.assign(pixels,
                         pixels + static_cast<std::ptrdiff_t>(shot.width) * shot.height * 4);
        stbi_image_free(pixels);
        return shot;
    }
    bool empty() const { return rgba.empty(); }
    // The colour at a share of the width and height.
    std::array<int, 3> at(double x, double y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y * height) * width +
                                       static_cast<std::size_t>(x * width)) *
                                      4];
        return {p[0], p[1], p[2]};
    }
};

TEST_F(WindowGameTest, PlaysALevelForTheAskedFramesAndSavesTheLastFrame) {
    CommandLine line;
    line.level = 1;
    line.autoplay = true;
    line.frames = 90;
    line.dataFolder = folder.path() / "data";
    WindowOptions options;
    options.hidden = true;
    options.width = 320;
    options.height = 180;
    options.screenshotFile = folder.path() / "shots" / "last.png";
    ASSERT_EQ(runWindowGame(line, options), 0);

    ASSERT_TRUE(std::filesystem::exists(options.screenshotFile));
    const Shot shot = Shot::load(options.screenshotFile);
    ASSERT_FALSE(shot.empty()) << stbi_failure_reason();
    EXPECT_EQ(shot.width, 320);
    EXPECT_EQ(shot.height, 180);
    // A drawn yard, not one flat colour.
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < shot.rgba.size(); i += 7 * 4) {
        const std::uint8_t* p = &shot.rgba[i];
        colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
    EXPECT_GT(colours.size(), 50u);
}

// On a first start the privacy panel waits over the splash: its white card fills the middle
// of the screen, the splash's dark blue shows round it, and its orange accept button sits
// below the middle.
TEST_F(WindowGameTest, OnAFirstStartThePrivacyPanelIsDrawnOverTheSplash) {
    CommandLine line;
    line.frames = 30;
    line.dataFolder = folder.path() / "data";
    WindowOptions options;
    options.hidden = true;
    options.width = 640;
    options.height = 360;
    options.screenshotFile = folder.path() / "shots" / "privacy.png";
    ASSERT_EQ(runWindowGame(line, options), 0);

    const Shot shot = Shot::load(options.screenshotFile);
    ASSERT_FALSE(shot.empty()) << stbi_failure_reason();
    const auto card = shot.at(0.3, 0.5);  // inside the card, left of the switch
    const auto outside = shot.at(0.05, 0.5);
    const auto accept = shot.at(0.374, 0.77);  // the button, left of its label
    EXPECT_GT(card[0] + card[1] + card[2], 3 * 220) << card[0] << " " << card[1] << " " << card[2];
    EXPECT_LT(outside[0] + outside[1] + outside[2], 3 * 120);
    EXPECT_GT(accept[0], 200);  // orange: much red, some green, little blue
    EXPECT_LT(accept[2], 90);
}

TEST_F(WindowGameTest, BadContentEndsTheRunWithStatusTwo) {
    CommandLine line;
    line.frames = 3;
    line.dataFolder = folder.path() / "data";
    line.contentFolder = folder.path() / "no-content";
    std::filesystem::create_directories(line.contentFolder);
    WindowOptions options;
    options.hidden = true;
    EXPECT_EQ(runWindowGame(line, options), 2);
}

// Without a level the scripted player starts at the first scene and goes through the main menu
// and the level selection into level 1, by the real buttons.
TEST_F(WindowGameTest, TheScriptedPlayerClicksThroughTheMenusIntoLevelOne) {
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

// Level 2 played by an input script: the privacy panel accepted, the view turned a little to
// the left onto the front door, and a second and a half more. The objective list is drawn on
// its dark plate under the pause button in the top-right corner, with light text in it, and
// the aim mark where the jet aims, yellow as it rests on the door's dirt.
TEST_F(WindowGameTest, ALevelShowsItsObjectiveListAndTheAimMark) {
    const std::filesystem::path script = folder.path() / "look.txt";
    std::ofstream(script) << "frame 2 click Korvane Kit/Kit Canvas/Privacy Panel/Privacy Card/"
                             "Accept Button\n"
                             "frame 10 axis Mouse X -1\n"
                             "frame 17 axis Mouse X 0\n";
    CommandLine line;
    line.level = 2;
    line.scriptFile = script;
    line.frames = 120;
    line.dataFolder = folder.path() / "data";
    WindowOptions options;
    options.hidden = true;
    options.width = 640;
    options.height = 360;
    options.screenshotFile = folder.path() / "shots" / "hud.png";
    ASSERT_EQ(runWindowGame(line, options), 0);

    const Shot shot = Shot::load(options.screenshotFile);
    ASSERT_FALSE(shot.empty()) << stbi_failure_reason();
    const auto sum = [](const std::array<int, 3>& c) { return c[0] + c[1] + c[2]; };
    // The plate: x 1005 ... 1255 and y 100 ... 190 of the 1280 x 720 overlay, from the top.
    // Its left margin is dark; its caption and two rows hold light text.
    for (const double y : {0.16, 0.2, 0.24})
        EXPECT_LT(sum(shot.at(0.79, y)), 3 * 90) << "plate margin at " << y;
    int light = 0;
    for (double y = 0.15; y < 0.26; y += 0.004)
        for (double x = 0.795; x < 0.97; x += 0.002)
            light += sum(shot.at(x, y)) > 3 * 200 ? 1 : 0;
    EXPECT_GT(light, 60) << "no text on the plate";
    // Above the plate, beside the pause button, the yard shows through: the plate ends there.
    EXPECT_GT(sum(shot.at(0.85, 0.06)), 3 * 90);

    // The mark: a yellow ring where the jet aims, a little right of and below the middle.
    int yellow = 0;
    for (double y = 0.45; y < 0.65; y += 0.003)
        for (double x = 0.45; x < 0.6; x += 0.002) {
            const auto c = shot.at(x, y);
            yellow += c[0] > 200 && c[1] > 160 && c[2] < 70 ? 1 : 0;
        }
    EXPECT_GT(yellow, 40) << "no yellow aim mark";
}

}  // namespace
}  // namespace app::window
