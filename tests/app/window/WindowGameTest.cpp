// The game in a (hidden) window end to end: a level played by the scripted player for some
// frames, with a screenshot of the last frame, and the scripted player's way through the menus.

#include "app/window/WindowGame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "app/window/SdlWindow.h"
#include "game/persistence/GameData.h"
#include "tests/app/ConsoleCapture.h"
#include "tests/support/CaseName.h"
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

struct RefreshCase {
    const char* name;
    std::optional<int> commandLine;
    int display;
    int chosen;
};
void PrintTo(const RefreshCase& c, std::ostream* os) {
    *os << c.name;
}

class DeviceRefreshRateTest : public ::testing::TestWithParam<RefreshCase> {};

TEST_P(DeviceRefreshRateTest, TheCommandLineWinsThenTheDisplayThenSixtyHertz) {
    const RefreshCase& c = GetParam();
    EXPECT_EQ(deviceRefreshRate(c.commandLine, c.display), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Choices, DeviceRefreshRateTest,
                         ::testing::Values(RefreshCase{"DisplayAt144", std::nullopt, 144, 144},
                                           RefreshCase{"DisplayAt30", std::nullopt, 30, 30},
                                           RefreshCase{"DisplayUnknown", std::nullopt, 0, 60},
                                           RefreshCase{"DisplayNonsense", std::nullopt, -5, 60},
                                           RefreshCase{"DisplayBeyondAnyScreen", std::nullopt, 5000,
                                                       60},
                                           RefreshCase{"CommandLineOverDisplay", 90, 144, 90},
                                           RefreshCase{"CommandLineOverUnknown", 120, 0, 120}),
                         engine::test::NameFromField<&RefreshCase::name>{});

// The run's device profile is chosen for the refresh rate of the display the window is on, as
// SDL reports it (60 Hz where it does not know); --refresh-rate still wins.
TEST_F(WindowGameTest, TheDeviceReportsTheDisplaysRefreshRateUnlessTheCommandLineSaysOtherwise) {
    int reported = 0;
    {
        WindowSettings probe;
        probe.hidden = true;
        std::string reason;
        const auto window = SdlWindow::open(probe, reason);
        ASSERT_TRUE(window) << reason;
        reported = window->displayRefreshRate();
        SDL_DisplayMode mode{};
        ASSERT_EQ(SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window->handle()), &mode), 0);
        EXPECT_EQ(reported, std::max(mode.refresh_rate, 0));
    }
    const auto run = [this](std::optional<int> refreshRate) {
        CommandLine line;
        line.frames = 2;
        line.dataFolder = folder.path() / "data";
        line.refreshRate = refreshRate;
        WindowOptions options;
        options.hidden = true;
        options.width = 320;
        options.height = 180;
        test::ConsoleCapture console;
        EXPECT_EQ(runWindowGame(line, options), 0);
        return console.out();
    };
    const std::string fromDisplay =
        " at " + std::to_string(reported > 0 ? reported : 60) + " Hz, data in ";
    EXPECT_NE(run(std::nullopt).find(fromDisplay), std::string::npos) << fromDisplay;
    EXPECT_NE(run(75).find(" at 75 Hz, data in "), std::string::npos);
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

}  // namespace
}  // namespace app::window
