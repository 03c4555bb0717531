#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "paint/TexelShrinker.h"

namespace paint::test {
namespace {

using Size = TexelShrinker::Size;

struct ShrinkCase {
    int width;
    int height;
    int steps;
    Size expected;
};

class ShrunkSizes : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(ShrunkSizes, HalveEachSideOnlyWhileItIsAtLeastThree) {
    const ShrinkCase& c = GetParam();
    EXPECT_EQ(TexelShrinker::sizeAfter(c.width, c.height, c.steps), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShrunkSizes,
    ::testing::Values(ShrinkCase{256, 256, 3, {32, 32}}, ShrinkCase{256, 256, 0, {256, 256}},
                      ShrinkCase{5, 3, 2, {2, 1}}, ShrinkCase{5, 3, 1, {2, 1}},
                      ShrinkCase{3, 3, 1, {1, 1}}, ShrinkCase{2, 2, 4, {2, 2}},
                      ShrinkCase{2, 64, 3, {2, 8}}, ShrinkCase{7, 1, 5, {1, 1}},
                      ShrinkCase{256, 128, 20, {2, 2}}, ShrinkCase{8, 8, -1, {8, 8}}));

// RGBA texels whose four channels all hold the given values (row by row).
std::vector<std::uint8_t> grey(const std::vector<int>& values) {
    std::vector<std::uint8_t> out;
    for (int v : values) {
        for (int c = 0; c < 4; ++c)
            out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

class ShrinkTest : public ::testing::Test {
  protected:
    Size shrink(const std::vector<std::uint8_t>& source, int width, int height, int steps) {
        return TexelShrinker::shrink(source, width, height, steps, scratch, out, allocations);
    }
    std::vector<std::uint8_t> scratch;
    std::vector<std::uint8_t> out;
    int allocations = 0;
};

TEST_F(ShrinkTest, AveragesTwoByTwoBlocksRoundingToNearest) {
    // Block sums 12 (3.0), 1019 (254.75), 27 (6.75) and 1 (0.25).
    const auto size = shrink(grey({0, 10, 255, 255,  //
                                   1, 1, 254, 255,   //
                                   6, 7, 0, 0,       //
                                   7, 7, 0, 1}),
                             4, 4, 1);
    EXPECT_EQ(size, (Size{2, 2}));
    EXPECT_EQ(out, grey({3, 255, 7, 0}));
}

TEST_F(ShrinkTest, KeepsChannelsApart) {
    std::vector<std::uint8_t> source(4 * 4 * 4, 0);
    for (std::size_t i = 0; i < source.size(); i += 4) {
        source[i] = 40;
        source[i + 1] = 80;
        source[i + 2] = 120;
        source[i + 3] = static_cast<std::uint8_t>(i < 32 ? 0 : 200);  // bottom two rows clean
    }
    shrink(source, 4, 4, 1);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{40, 80, 120, 0, 40, 80, 120, 0,  //
                                              40, 80, 120, 200, 40, 80, 120, 200}));
}

TEST_F(ShrinkTest, ASideBelowThreeStaysAndOnlyTheOtherIsPaired) {
    // 2 x 4 -> 2 x 2: vertical pairs only.
    shrink(grey({0, 100,   //
                 10, 200,  //
                 50, 7,    //
                 51, 8}),
           2, 4, 1);
    EXPECT_EQ(out, grey({5, 150, 51, 8}));
    // 4 x 2 -> 2 x 2 is impossible (2 stays): 6 x 1 -> 3 x 1 pairs columns only.
    shrink(grey({0, 1, 100, 200, 30, 30}), 6, 1, 1);
    EXPECT_EQ(out, grey({1, 150, 30}));
}

TEST_F(ShrinkTest, AnOddSideLeavesItsLastColumnAndRowOut) {
    // 5 x 3 -> 2 x 1: column 4 and row 2 have no partner.
    shrink(grey({10, 20, 30, 40, 255,  //
                 10, 20, 30, 40, 255,  //
                 99, 99, 99, 99, 99}),
           5, 3, 2);
    EXPECT_EQ(out, grey({15, 35}));
}

TEST_F(ShrinkTest, RepeatedStepsAverageTheAverages) {
    // 8 x 8 -> 4 x 4 -> 2 x 2, where both sides stay however many steps follow.
    std::vector<int> values(8 * 8, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            values[static_cast<std::size_t>(y * 8 + x)] = x < 4 ? 255 : 0;
    }
    EXPECT_EQ(shrink(grey(values), 8, 8, 3), (Size{2, 2}));
    EXPECT_EQ(out, grey({255, 0, 255, 0}));
    // An even number of steps ends in `out` as well.
    EXPECT_EQ(shrink(grey(values), 8, 8, 1), (Size{4, 4}));
    EXPECT_EQ(out.size(), 4u * 4u * 4u);
    EXPECT_EQ(out[0], 255);
    EXPECT_EQ(out[3 * 4], 0);
}

TEST_F(ShrinkTest, NoStepsCopiesTheTexels) {
    const auto source = grey({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(shrink(source, 3, 2, 0), (Size{3, 2}));
    EXPECT_EQ(out, source);
}

TEST_F(ShrinkTest, TexelsThatDoNotFitTheSizeAreRefused) {
    EXPECT_EQ(shrink(grey({1, 2, 3}), 2, 2, 1), (Size{0, 0}));
    EXPECT_EQ(shrink(grey({}), 0, 0, 1), (Size{0, 0}));
    EXPECT_EQ(shrink(grey({1}), -1, -1, 0), (Size{0, 0}));
}

TEST_F(ShrinkTest, BuffersGrowOnlyForTheFirstShrinkOfASize) {
    const std::vector<std::uint8_t> big(256 * 256 * 4, 128);
    shrink(big, 256, 256, 3);
    const int afterFirst = allocations;
    EXPECT_GT(afterFirst, 0);
    const auto* outData = out.data();
    for (int i = 0; i < 5; ++i)
        shrink(big, 256, 256, 3);
    EXPECT_EQ(allocations, afterFirst);
    EXPECT_EQ(out.data(), outData);
    // A smaller readback fits in what is there already.
    shrink(grey({1, 2, 3, 4}), 2, 2, 1);
    EXPECT_EQ(allocations, afterFirst);
}

}  // namespace
}  // namespace paint::test
