// The game in a (hidden) window end to end: a level played by the scripted player for some
// frames, with a screenshot of the last frame.

#include "app/window/WindowGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/AppSetup.h"
#include "app/window/SdlWindow.h"
#include "game/gameplay/GameData.h"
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
    WindowGameTest() {
        registerComponents();
        GameData::Unload();
    }
    ~WindowGameTest() override { GameData::Unload(); }

    void SetUp() override {
        WindowSettings probe;
        probe.hidden = true;
        std::string reason;
        if (!SdlWindow::open(probe, reason))
            GTEST_SKIP() << "no display to draw on: " << reason;
    }

    engine::test::TempFolder folder{"window-game"};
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
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(options.screenshotFile.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);
    // A drawn yard, not one flat colour.
    std::set<std::uint32_t> colours;
    for (int i = 0; i < w * h; i += 7) {
        const stbi_uc* p = pixels + static_cast<std::ptrdiff_t>(i) * 4;
        colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 50u);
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

}  // namespace
}  // namespace app::window
