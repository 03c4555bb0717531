/*
 * Paints an icon at six sizes and checks the pixels that come back, then asks for sizes outside
 * the painter's range and expects an empty image. The size is the test parameter, so each one runs
 * and fails under its own name.
 */
#include "app/icon/IconPainter.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/services/PngEncoder.h"

namespace app::icon::test {
namespace {

class IconPainterSizeTest : public ::testing::TestWithParam<int> {};

// Every size the build draws: the full picture, transparent corners, an opaque middle with
// more than one colour in it, and the same picture every time.
TEST_P(IconPainterSizeTest, DrawsAWholeRoundedTileWithTransparentCorners) {
    const int size = GetParam();
    const engine::ScreenImage icon = IconPainter::paint(size);
    ASSERT_TRUE(icon.complete());
    EXPECT_EQ(icon.width, size);
    EXPECT_EQ(icon.height, size);
    for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
        EXPECT_EQ(icon.at(x, y)[3], 0) << "corner " << x << "," << y;
    std::set<std::tuple<int, int, int>> colours;
    // The middle half each way: for size 16 that is pixels 4 to 11, 64 in all. ASSERT ends the
    // test at the first pixel that is not fully opaque, instead of reporting every one.
    for (int y = size / 4; y < size * 3 / 4; ++y) {
        for (int x = size / 4; x < size * 3 / 4; ++x) {
            ASSERT_EQ(icon.at(x, y)[3], 255) << x << "," << y;
            colours.emplace(icon.at(x, y)[0], icon.at(x, y)[1], icon.at(x, y)[2]);
        }
    }
    EXPECT_GT(colours.size(), 4u);
    EXPECT_EQ(IconPainter::paint(size).rgba, icon.rgba);
    EXPECT_FALSE(engine::PngEncoder::encode(icon).empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconPainterSizeTest, ::testing::Values(16, 32, 48, 64, 128, 256),
                         [](const auto& info) { return "Size" + std::to_string(info.param); });

// Zero and negative sizes must come back empty too, not only the sizes next to the two limits.
TEST(IconPainterTest, SizesOutsideTheRangeGiveNoPicture) {
    EXPECT_TRUE(IconPainter::paint(IconPainter::kSmallest - 1).empty());
    EXPECT_TRUE(IconPainter::paint(0).empty());
    EXPECT_TRUE(IconPainter::paint(-8).empty());
    EXPECT_TRUE(IconPainter::paint(IconPainter::kLargest + 1).empty());
}

}  // namespace
}  // namespace app::icon::test
