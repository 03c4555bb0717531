// The F12 screenshots: every press writes a file of its own, however quickly the presses
// come, several in one frame too.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/window/ScreenImage.h"
#include "engine/services/LogCapture.h"
#include "engine/services/ScreenCapture.h"
#include "tests/support/TempFolder.h"

namespace app::window::test {
namespace {

namespace fs = std::filesystem;

// Runs screenshot requests against a bare ScreenCapture, with no window or renderer. Each test
// asks for screenshots into a temporary folder, then plays one frame through drawFrame(), which
// hands over a small flat picture made here if one is wanted. The results are read from outside:
// the PNG files found in the folder and the "screenshot saved to" lines in the log. Requests have
// to come before the drawFrame() that answers them.
engine::ScreenImage frame(std::uint8_t shade) {
    engine::ScreenImage image;
    image.width = 4;
    image.height = 3;
    image.rgba.assign(4 * 3 * 4, shade);
    return image;
}

// One drawn frame, as the runtime and the renderer answer the captures.
void drawFrame(engine::ScreenCapture& capture, std::uint8_t shade) {
    // The calls go in the order of a real frame: open the draw, ask whether a picture is wanted,
    // provide it, and close the draw. The files are looked for straight after this returns.
    capture.beginDraw();
    if (capture.wanted())
        capture.provide(frame(shade));
    capture.endDraw(true);
}

std::set<fs::path> pngFiles(const fs::path& folder) {
    std::set<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".png")
            files.insert(entry.path());
    return files;
}

struct PressCase {
    int frames;
    int pressesPerFrame;
};
std::string pressName(const ::testing::TestParamInfo<PressCase>& info) {
    return std::to_string(info.param.frames) + "FramesOf" +
           std::to_string(info.param.pressesPerFrame) + "Presses";
}

class ScreenshotKeyTest : public ::testing::TestWithParam<PressCase> {};

TEST_P(ScreenshotKeyTest, EveryPressWritesAFileOfItsOwn) {
    const PressCase& c = GetParam();
    engine::test::TempFolder folder{"screenshot-key"};
    engine::LogCapture log;
    engine::ScreenCapture capture;
    for (int f = 0; f < c.frames; ++f) {
        for (int p = 0; p < c.pressesPerFrame; ++p)
            requestScreenshot(capture, folder.path());
        // The frame number serves as the shade; the longest case has 40 frames, so 0 to 39 fits a
        // byte.
        drawFrame(capture, static_cast<std::uint8_t>(f));
    }
    const int presses = c.frames * c.pressesPerFrame;
    EXPECT_EQ(pngFiles(folder.path()).size(), static_cast<std::size_t>(presses));
    // A set keeps equal lines once, so two presses that reported the same file would leave it
    // smaller than the number of presses.
    std::set<std::string> saved;
    for (const auto& line : log.lines())
        if (line.text.starts_with("screenshot saved to "))
            saved.insert(line.text);
    EXPECT_EQ(saved.size(), static_cast<std::size_t>(presses));
}

// The cases expect 40, 6 and 40 files: one press in each of many frames, many presses in a single
// frame, and both together.
INSTANTIATE_TEST_SUITE_P(Presses, ScreenshotKeyTest,
                         ::testing::Values(PressCase{40, 1}, PressCase{1, 6}, PressCase{10, 4}),
                         pressName);

TEST(ScreenshotKeyEarlierFilesTest, AnEarlierScreenshotIsNeverOverwritten) {
    engine::test::TempFolder folder{"screenshot-key-earlier"};
    engine::ScreenCapture capture;
    requestScreenshot(capture, folder.path());
    drawFrame(capture, 10);
    const std::set<fs::path> first = pngFiles(folder.path());
    ASSERT_EQ(first.size(), 1u);
    // Size and write time stand in for comparing contents. The second frame has another shade, and
    // writing it over the first file would normally move the write time.
    const auto firstSize = fs::file_size(*first.begin());
    const auto firstTime = fs::last_write_time(*first.begin());

    requestScreenshot(capture, folder.path());
    drawFrame(capture, 200);
    EXPECT_EQ(pngFiles(folder.path()).size(), 2u);
    EXPECT_EQ(fs::file_size(*first.begin()), firstSize);
    EXPECT_EQ(fs::last_write_time(*first.begin()), firstTime);
}

}  // namespace
}  // namespace app::window::test
