// The mip levels kept in memory: built whole they are the box-filtered halvings of the
// texture, and after seeded strokes updating only the texels under each stroke gives exactly
// the texels a rebuild of the whole chain gives, with nothing changed outside the regions
// reported.

#include "app/window/MipChain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "engine/render/Texture.h"
#include "tests/support/CaseName.h"

namespace app::window {
namespace {

// Checks the chain against two independent answers: a plain halving written out here, and a chain
// freshly built from the same texture. The halving proves build() right at each size, and build()
// then serves as the yardstick for update(). The chain does not hold the texture itself, so its
// entry 0 is the first halving, reported as level 1. Random numbers come from fixed seeds, so a
// failing stroke comes back on the next run with the same standard library.
struct SizeCase {
    int width = 0;
    int height = 0;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside SizeCase. A
// case of 64 by 16 prints as 64x16.
void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height;
}

// Draws ints and narrows them because the standard distribution is not defined for 8-bit types.
// The generator is taken by reference, so the caller's later draws carry on from here.
void fillSeeded(engine::Texture& texture, std::mt19937& random) {
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::uint8_t& b : texture.data())
        b = static_cast<std::uint8_t>(byte(random));
}

// The level below `from` (w x h), worked out texel by texel.
MipChain::Level referenceHalving(const std::vector<std::uint8_t>& from, int w, int h) {
    // Sizes round down but never below 1. With an odd width of 37 the next level has 18 columns,
    // made from columns 0 to 35; the last one is left out.
    MipChain::Level next;
    next.width = std::max(1, w / 2);
    next.height = std::max(1, h / 2);
    next.texels.resize(static_cast<std::size_t>(next.width * next.height) * 4);
    // A side that is already 1 has no neighbour to pair with, so only the other side is averaged:
    // 1x37 becomes 1x18 from two texels each instead of four.
    const bool pairX = next.width != w;
    const bool pairY = next.height != h;
    for (int y = 0; y < next.height; ++y) {
        for (int x = 0; x < next.width; ++x) {
            for (int c = 0; c < 4; ++c) {
                unsigned sum = 0;
                int n = 0;
                for (int dy = 0; dy < (pairY ? 2 : 1); ++dy) {
                    for (int dx = 0; dx < (pairX ? 2 : 1); ++dx) {
                        const int sx = pairX ? x * 2 + dx : x;
                        const int sy = pairY ? y * 2 + dy : y;
                        sum += from[static_cast<std::size_t>((sy * w + sx) * 4 + c)];
                        ++n;
                    }
                }
                // Adding n / 2 before dividing rounds to nearest, with halves going up: a sum of
                // 10 over four texels gives (10 + 2) / 4 = 3, a sum of 9 gives 2.
                next.texels[static_cast<std::size_t>((y * next.width + x) * 4 + c)] =
                    static_cast<std::uint8_t>((sum + static_cast<unsigned>(n / 2)) /
                                              static_cast<unsigned>(n));
            }
        }
    }
    return next;
}

// A failed ASSERT leaves only this helper, not the calling test, so a caller that should stop has
// to check for failure itself.
void expectSameLevels(const MipChain& a, const MipChain& b) {
    ASSERT_EQ(a.levels().size(), b.levels().size());
    for (std::size_t i = 0; i < a.levels().size(); ++i) {
        EXPECT_EQ(a.levels()[i].width, b.levels()[i].width) << "level " << i + 1;
        EXPECT_EQ(a.levels()[i].height, b.levels()[i].height) << "level " << i + 1;
        // Compared inside EXPECT_TRUE so that a mismatch does not print whole texel arrays.
        EXPECT_TRUE(a.levels()[i].texels == b.levels()[i].texels) << "level " << i + 1;
    }
}

class MipChainTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(MipChainTest, ABuiltChainHoldsTheHalvingsDownToOneTexel) {
    const SizeCase size = GetParam();
    engine::Texture texture(size.width, size.height, engine::RenderTextureFormat::ARGB32, true);
    std::mt19937 random(7);
    fillSeeded(texture, random);
    MipChain chain;
    chain.build(texture);
    std::vector<std::uint8_t> from = texture.data();
    int w = size.width;
    int h = size.height;
    std::size_t level = 0;
    // Ends when both sides are 1. For 37x23 the levels are 18x11, 9x5, 4x2, 2x1 and 1x1.
    while (w > 1 || h > 1) {
        const MipChain::Level expected = referenceHalving(from, w, h);
        ASSERT_LT(level, chain.levels().size());
        const MipChain::Level& got = chain.levels()[level];
        EXPECT_EQ(got.width, expected.width);
        EXPECT_EQ(got.height, expected.height);
        EXPECT_TRUE(got.texels == expected.texels) << "level " << level + 1;
        // Goes on from the expected texels, not the chain's, so the reference stays independent of
        // what the chain got wrong.
        from = expected.texels;
        w = expected.width;
        h = expected.height;
        ++level;
    }
    // The loop only catches a chain that is too short; this catches surplus levels.
    EXPECT_EQ(chain.levels().size(), level);
}

TEST_P(MipChainTest, UpdatingUnderSeededStrokesGivesTheTexelsOfAFullRebuild) {
    const SizeCase size = GetParam();
    engine::Texture texture(size.width, size.height, engine::RenderTextureFormat::ARGB32, true);
    std::mt19937 random(1234);
    fillSeeded(texture, random);
    // Carried through all the strokes without a rebuild, so an error left by one update would
    // still be there to be found later.
    MipChain kept;
    kept.build(texture);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int stroke = 0; stroke < 60; ++stroke) {
        // A stroke: a rectangle of new texels, from a single texel to the whole texture, at
        // the edges as often as inside.
        std::uniform_int_distribution<int> side(1, std::max(1, size.width / (stroke % 3 + 1)));
        // The divisors cycle through 1 to 3 for width and 1 to 4 for height, mixing broad and
        // narrow strokes. The lower limit of 1 keeps the range valid when a side of 1 is divided
        // down to 0.
        std::uniform_int_distribution<int> tall(1, std::max(1, size.height / (stroke % 4 + 1)));
        const int w = side(random);
        const int h = tall(random);
        // Both bounds are inclusive, and w is at most the texture's width, so the stroke always
        // fits inside.
        const int x0 = std::uniform_int_distribution<int>(0, size.width - w)(random);
        const int y0 = std::uniform_int_distribution<int>(0, size.height - h)(random);
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                std::uint8_t* t = texture.texel(x, y);
                t[3] = static_cast<std::uint8_t>(byte(random));
                t[0] = static_cast<std::uint8_t>(t[0] ^ t[3]);
            }
        }
        // A full copy, taken before the update changes the levels in place.
        const MipChain before = kept;
        const std::vector<MipChain::Region>& updated =
            kept.update(texture, engine::Texture::Region{x0, y0, x0 + w, y0 + h});
        MipChain rebuilt;
        rebuilt.build(texture);
        expectSameLevels(kept, rebuilt);
        // Outside what update() reports, no texel of any level changed.
        ASSERT_EQ(updated.size(), kept.levels().size());
        for (std::size_t i = 0; i < updated.size(); ++i) {
            const MipChain::Level& now = kept.levels()[i];
            const MipChain::Level& then = before.levels()[i];
            for (int y = 0; y < now.height; ++y) {
                for (int x = 0; x < now.width; ++x) {
                    const MipChain::Region& r = updated[i];
                    // Regions include x0 and y0 but not x1 and y1.
                    if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1)
                        continue;
                    const std::size_t at = static_cast<std::size_t>(y * now.width + x) * 4;
                    ASSERT_TRUE(std::equal(now.texels.begin() + static_cast<long>(at),
                                           now.texels.begin() + static_cast<long>(at + 4),
                                           then.texels.begin() + static_cast<long>(at)))
                        << "stroke " << stroke << " level " << i + 1 << " texel " << x << "," << y
                        << " changed outside the reported region";
                }
            }
        }
        // Stops at the first bad stroke, as later ones would mostly repeat the same mismatch.
        if (HasFailure())
            return;
    }
}

// A region reaching past the texture is clipped; an empty one changes nothing.
TEST(MipChainRegionTest, AnEmptyOrOutsideRegionChangesNothing) {
    engine::Texture texture(16, 8, engine::RenderTextureFormat::ARGB32, true);
    std::mt19937 random(3);
    fillSeeded(texture, random);
    MipChain chain;
    chain.build(texture);
    // The default region, one starting just past the last column (x = 16) and one ending at x = 0,
    // where the end is exclusive: none covers a texel.
    for (const engine::Texture::Region r :
         {engine::Texture::Region{}, engine::Texture::Region{16, 0, 20, 8},
          engine::Texture::Region{-4, -4, 0, 8}}) {
        for (const MipChain::Region& level : chain.update(texture, r))
            EXPECT_TRUE(level.empty());
    }
    // Flipping all the bits changes the byte whatever the seed put there. This is the last texel,
    // inside the clipped part of the region below.
    texture.texel(15, 7)[0] ^= 0xFF;
    const std::vector<MipChain::Region>& updated =
        chain.update(texture, engine::Texture::Region{10, 5, 40, 40});
    ASSERT_FALSE(updated.empty());
    // Clipped to the 16x8 texture the region is 10, 5 to 16, 8; halved, the start rounds down to
    // 5, 2 and the end is 8, 4.
    EXPECT_EQ(updated.front(), (engine::Texture::Region{5, 2, 8, 4}));
    MipChain rebuilt;
    rebuilt.build(texture);
    expectSameLevels(chain, rebuilt);
}

// Covers powers of two, uneven sides, odd sizes that drop a row or column, and textures one texel
// wide or high.
INSTANTIATE_TEST_SUITE_P(Sizes, MipChainTest,
                         ::testing::Values(SizeCase{256, 256}, SizeCase{64, 16}, SizeCase{100, 60},
                                           SizeCase{37, 23}, SizeCase{1, 37}, SizeCase{5, 1},
                                           SizeCase{2, 2}, SizeCase{3, 3}),
                         engine::test::NameFromPrint{});

}  // namespace
}  // namespace app::window
