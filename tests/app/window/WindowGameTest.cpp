// The game in a (hidden) window end to end: a level played by the scripted player for some
// frames, with a screenshot of the last frame, and the scripted player's way through the menus.

#include "app/window/WindowGame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/AppSetup.h"
#include "app/window/SdlWindow.h"
#include "engine/services/Preferences.h"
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
    // Whether any pixel within 8 rows of the row at share `y`, between shares `x0` and `x1`,
    // passes `test`: a line of text crosses it somewhere.
    bool rowHas(double y, double x0, double x1,
                const std::function<bool(const std::array<int, 3>&)>& test) const {
        const int row = static_cast<int>(y * height);
        for (int r = std::max(row - 8, 0); r <= std::min(row + 8, height - 1); ++r)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x)
                if (test(at(static_cast<double>(x) / width, static_cast<double>(r) / height)))
                    return true;
        return false;
    }
};

bool isWhite(const std::array<int, 3>& c) {
    return c[0] > 225 && c[1] > 225 && c[2] > 225;
}
// The panels' gold: much red, a fair amount of green, little blue.
bool isGold(const std::array<int, 3>& c) {
    return c[0] > 200 && c[1] > 150 && c[1] < 225 && c[2] < 110;
}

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

// The scripted player finishes level 1 in a window: the run ends on the level-complete screen,
// whose last frame shows the panel with its white finish-time line and the gold line of the
// new best time, and the best time is stored beside the record.
TEST_F(WindowGameTest, TheLevelCompleteScreenShowsTheFinishTimeAndTheNewBest) {
    CommandLine line;
    line.level = 1;
    line.autoplay = true;
    line.maxGameTime = 60;
    line.dataFolder = folder.path() / "data";
    WindowOptions options;
    options.hidden = true;
    options.screenshotFile = folder.path() / "shots" / "complete.png";
    {
        test::ConsoleCapture console;
        ASSERT_EQ(runWindowGame(line, options), 0) << console.out();
    }
    const Shot shot = Shot::load(options.screenshotFile);
    ASSERT_FALSE(shot.empty()) << stbi_failure_reason();
    ASSERT_EQ(shot.width, 1280);
    // The panel's plate, dark green, left of its lines.
    const auto plate = shot.at(0.33, 0.5);
    EXPECT_GT(plate[1], plate[0]) << plate[0] << " " << plate[1] << " " << plate[2];
    EXPECT_LT(plate[0] + plate[1] + plate[2], 3 * 110);
    // "Level 1 in mm:ss" 188 pixels down; "New best time!" 294 down.
    EXPECT_TRUE(shot.rowHas(188.0 / 720, 0.4, 0.6, isWhite));
    EXPECT_FALSE(shot.rowHas(188.0 / 720, 0.4, 0.6, isGold));
    EXPECT_TRUE(shot.rowHas(294.0 / 720, 0.4, 0.6, isGold));
    const engine::Preferences prefs(line.dataFolder / "prefs.json");
    EXPECT_GT(prefs.getFloat("BestTime_1", -1.0f), 0.0f);
}

// The settings panel played by a script, as a player clicks it: music off, the look one step
// faster, the look inverted. The stored values change, and the last frame shows the panel with
// the gold look speed, landscape and portrait.
class SettingsWindowTest : public WindowGameTest,
                           public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(SettingsWindowTest, TheSettingsSwitchesAreDrawnAndStoreWhatTheyShow) {
    const auto [width, height] = GetParam();
    const std::filesystem::path data = folder.path() / "data";
    std::filesystem::create_directories(data);
    // As after an earlier start: the policy accepted and the consent panel closed.
    std::ofstream(data / "prefs.json")
        << R"({"format": "korvane-preferences", "version": 1, "values": )"
        << R"({"PrivacyPolicy": {"int": 1}, "privacy": {"int": 1}}})";
    const std::string box = "Main Menu Canvas/Settings Panel/Settings Box/";
    std::ofstream(folder.path() / "settings.txt")
        << "time 5 click Main Menu Canvas/Settings Button\n"
        << "time 5.5 click " << box << "Music Switch\n"
        << "time 6 click " << box << "Look Speed Up Button\n"
        << "time 6.5 click " << box << "Invert Look Switch\n";
    CommandLine line;
    line.scriptFile = folder.path() / "settings.txt";
    line.frames = 480;
    line.dataFolder = data;
    WindowOptions options;
    options.hidden = true;
    options.width = width;
    options.height = height;
    options.screenshotFile = folder.path() / "shots" / "settings.png";
    {
        test::ConsoleCapture console;
        ASSERT_EQ(runWindowGame(line, options), 0) << console.err();
        EXPECT_EQ(console.err(), "");
    }
    const engine::Preferences prefs(data / "prefs.json");
    EXPECT_NE(prefs.getString("GameData_PrefsKey").find(R"("MusicOn":false)"), std::string::npos);
    EXPECT_EQ(prefs.getInt("InvertLook"), 1);
    EXPECT_EQ(prefs.getFloat("LookSensitivity"), 1.25f);

    const Shot shot = Shot::load(options.screenshotFile);
    ASSERT_FALSE(shot.empty()) << stbi_failure_reason();
    ASSERT_EQ(shot.width, width);
    // The box scales with the shorter side, but keeps the menu's 1030 units across.
    const double scale = std::min(std::min(width, height) / 720.0, width / 1030.0);
    const auto y = [&](double units) { return (height / 2.0 - units * scale) / height; };
    const auto x = [&](double units) { return (width / 2.0 + units * scale) / width; };
    // The look speed's gold value right of the middle, the white "Music" label on the left.
    EXPECT_TRUE(shot.rowHas(y(76), x(125), x(195), isGold));
    EXPECT_TRUE(shot.rowHas(y(180), x(-255), x(-150), isWhite));
    // The box's dark blue between the rows.
    const auto plate = shot.at(x(-200), y(102));
    EXPECT_GT(plate[2], plate[0]) << plate[0] << " " << plate[1] << " " << plate[2];
    EXPECT_LT(plate[0] + plate[1] + plate[2], 3 * 110);
}

INSTANTIATE_TEST_SUITE_P(Windows, SettingsWindowTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{480, 800}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

// Level 2 played by an input script: the privacy panel accepted, the view turned a little to
// the left onto the front door, and a second and a half more. The objective list is drawn on
// its dark plate under the pause button in the top-right corner, with light text in it, and
// the aim mark where the jet aims, yellow as it rests on the door's dirt.
TEST_F(WindowGameTest, ALevelShowsItsObjectiveListAndTheAimMark) {
    const std::filesystem::path script = folder.path() / "look.txt";
    // Level 2 starts facing its front door, so the aim rests on its dirt from the start.
    std::ofstream(script) << "frame 2 click Korvane Kit/Kit Canvas/Privacy Panel/Privacy Card/"
                             "Accept Button\n";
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
    // (What shows there is the house's roof edge or the sky, either well off the plate's navy.)
    const int plate = sum(shot.at(0.79, 0.2));
    EXPECT_GT(sum(shot.at(0.85, 0.06)), plate + 3 * 25) << "plate margin " << plate;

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
