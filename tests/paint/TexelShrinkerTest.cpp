#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "paint/TexelShrinker.h"
#include "tests/support/CaseName.h"

namespace paint::test {
namespace {

using Size = TexelShrinker::Size;

struct ShrinkCase {
    int width;
    int height;
    int steps;
    Size expected;
};
void PrintTo(const ShrinkCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " in " << c.steps << " steps is " << c.expected.width
        << "x" << c.expected.height;
}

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
                      ShrinkCase{256, 128, 20, {2, 2}}, ShrinkCase{8, 8, -1, {8, 8}}),
    [](const auto& info) {
        const ShrinkCase& c = info.param;
        return engine::test::caseNameOf(std::to_string(c.width) + "x" + std::to_string(c.height),
                                        c.steps, "steps");
    });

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

// ---- vector paths against a plain reference -------------------------------------------------
//
// The shrinker works on several texels at a time where it can and texel by texel for what is
// left of a row; these tests hold every path to a one-texel-at-a-time reference over random
// texels, with row lengths that leave every possible remainder.

std::vector<std::uint8_t> randomTexels(std::size_t texels, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::uint8_t> out(texels * 4);
    for (std::uint8_t& value : out)
        value = static_cast<std::uint8_t>(byte(rng));
    return out;
}

// One halving, channel by channel: (a + b + c + d + 2) >> 2 for a block, (a + b + 1) >> 1 for
// a pair, for the sides that are paired.
std::vector<std::uint8_t> referenceHalve(const std::vector<std::uint8_t>& source, int stride,
                                         int width, int height, Size shrunk) {
    const bool pairColumns = shrunk.width != width;
    const bool pairRows = shrunk.height != height;
    auto at = [&](int x, int y, int c) {
        return static_cast<unsigned>(source[(static_cast<std::size_t>(y) * stride + x) * 4 + c]);
    };
    std::vector<std::uint8_t> out;
    for (int y = 0; y < shrunk.height; ++y) {
        for (int x = 0; x < shrunk.width; ++x) {
            for (int c = 0; c < 4; ++c) {
                unsigned value;
                if (pairColumns && pairRows) {
                    value = (at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) +
                             at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c) + 2) >>
                            2;
                } else if (pairColumns) {
                    value = (at(2 * x, y, c) + at(2 * x + 1, y, c) + 1) >> 1;
                } else {
                    value = (at(x, 2 * y, c) + at(x, 2 * y + 1, c) + 1) >> 1;
                }
                out.push_back(static_cast<std::uint8_t>(value));
            }
        }
    }
    return out;
}

struct HalveCase {
    int width;
    int height;
    Size shrunk;
};
void PrintTo(const HalveCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " to " << c.shrunk.width << "x" << c.shrunk.height;
}

class HalveMatchesReference : public ::testing::TestWithParam<HalveCase> {};

TEST_P(HalveMatchesReference, InRowsOfTheirOwnAndInsideWiderRows) {
    const HalveCase& c = GetParam();
    for (const int padding : {0, 3}) {
        // With padding the texels are part of wider rows, as a region of a texture is.
        const int stride = c.width + padding;
        const auto source = randomTexels(static_cast<std::size_t>(stride) * c.height,
                                         static_cast<unsigned>(c.width * 977 + c.height + padding));
        // Rows of the output padded too, with a guard value that must survive.
        const int outStride = c.shrunk.width + padding;
        std::vector<std::uint8_t> out(static_cast<std::size_t>(outStride) * c.shrunk.height * 4,
                                      77);
        TexelShrinker::halve(source.data(), static_cast<std::size_t>(stride), c.width, c.height,
                             out.data(), static_cast<std::size_t>(outStride), c.shrunk);
        const auto expected = referenceHalve(source, stride, c.width, c.height, c.shrunk);
        for (int y = 0; y < c.shrunk.height; ++y) {
            SCOPED_TRACE("padding " + std::to_string(padding) + ", row " + std::to_string(y));
            const auto row = out.begin() + static_cast<std::ptrdiff_t>(y) * outStride * 4;
            const auto want =
                expected.begin() + static_cast<std::ptrdiff_t>(y) * c.shrunk.width * 4;
            ASSERT_TRUE(std::equal(want, want + c.shrunk.width * 4, row));
            ASSERT_TRUE(std::all_of(row + c.shrunk.width * 4, row + outStride * 4,
                                    [](std::uint8_t v) { return v == 77; }));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HalveMatchesReference, ::testing::ValuesIn([] {
                             // Every remainder of a row past the last group of four (and of sixteen
                             // bytes), odd sides that leave their last column or row out, and each
                             // way of pairing.
                             std::vector<HalveCase> cases;
                             for (const int w : {3, 8, 9, 10, 11, 13, 15, 16, 17, 33, 67}) {
                                 for (const int h : {2, 3, 5, 8}) {
                                     cases.push_back({w, h, {w / 2, h / 2}});  // both sides
                                     cases.push_back({w, h, {w / 2, h}});      // columns only
                                     cases.push_back({w, h, {w, h / 2}});      // rows only
                                 }
                             }
                             return cases;
                         }()),
                         engine::test::NameFromPrint{});

TEST(ShrinkMatchesReference, EveryStepOfOddAndEvenSizes) {
    const Size sizes[] = {{256, 256}, {37, 23}, {129, 7}, {5, 64}, {2, 17}, {100, 2}};
    for (const Size& size : sizes) {
        const auto source = randomTexels(static_cast<std::size_t>(size.width) * size.height,
                                         static_cast<unsigned>(size.width * 31 + size.height));
        for (int steps = 1; steps <= 5; ++steps) {
            std::vector<std::uint8_t> expected = source;
            Size at = size;
            for (int i = 0; i < steps; ++i) {
                const Size next = TexelShrinker::sizeAfter(at.width, at.height, 1);
                if (next == at)
                    break;
                expected = referenceHalve(expected, at.width, at.width, at.height, next);
                at = next;
            }
            std::vector<std::uint8_t> scratch;
            std::vector<std::uint8_t> out;
            int allocations = 0;
            EXPECT_EQ(TexelShrinker::shrink(source, size.width, size.height, steps, scratch, out,
                                            allocations),
                      at);
            EXPECT_EQ(out, expected)
                << size.width << "x" << size.height << ", " << steps << " steps";
        }
    }
}

TEST(ShrinkEightByEight, GivesTheTexelsOfThreeHalvings) {
    // 5 x 3 blocks inside rows of a wider texture, into rows of a wider output.
    constexpr int kBlocksWide = 5;
    constexpr int kBlocksHigh = 3;
    constexpr int kStride = kBlocksWide * 8 + 5;
    constexpr int kOutStride = kBlocksWide + 2;
    const auto source = randomTexels(static_cast<std::size_t>(kStride) * kBlocksHigh * 8, 4242);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(kOutStride) * kBlocksHigh * 4, 77);
    TexelShrinker::shrinkEightByEight(source.data(), kStride, kBlocksWide, kBlocksHigh, out.data(),
                                      kOutStride);

    auto step = referenceHalve(source, kStride, kBlocksWide * 8, kBlocksHigh * 8,
                               {kBlocksWide * 4, kBlocksHigh * 4});
    step = referenceHalve(step, kBlocksWide * 4, kBlocksWide * 4, kBlocksHigh * 4,
                          {kBlocksWide * 2, kBlocksHigh * 2});
    step = referenceHalve(step, kBlocksWide * 2, kBlocksWide * 2, kBlocksHigh * 2,
                          {kBlocksWide, kBlocksHigh});
    for (int y = 0; y < kBlocksHigh; ++y) {
        const auto row = out.begin() + y * kOutStride * 4;
        EXPECT_TRUE(std::equal(row, row + kBlocksWide * 4, step.begin() + y * kBlocksWide * 4))
            << "row " << y;
        EXPECT_TRUE(std::all_of(row + kBlocksWide * 4, row + kOutStride * 4,
                                [](std::uint8_t v) { return v == 77; }));
    }
}

TEST(ShrinkEightByEight, RoundsEachStepNotTheWholeBlock) {
    // A checkerboard of 0 and 1 over the left half of the block: every 2 x 2 there averages
    // 0.5, which rounds up to 1; the next step averages 1s and 0s half and half again, and so
    // does the last. One rounding of the whole block (16 / 64) would give 0.
    std::vector<std::uint8_t> source(8 * 8 * 4, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 4; ++x) {
            for (int c = 0; c < 4; ++c)
                source[static_cast<std::size_t>((y * 8 + x) * 4 + c)] = (x + y) % 2 == 0 ? 1 : 0;
        }
    }
    std::uint8_t out[4] = {};
    TexelShrinker::shrinkEightByEight(source.data(), 8, 1, 1, out, 1);
    EXPECT_EQ(std::vector<int>(out, out + 4), (std::vector<int>{1, 1, 1, 1}));
}

}  // namespace
}  // namespace paint::test
