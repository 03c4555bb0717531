/*
 * Checks the yard's procedural textures by generating them from JSON parameters and reading the
 * texels back. The make helper registers the generators and then runs the one named by the
 * "generator" entry, so tests differ only in the parameters they pass. Two parameterised suites
 * apply the shared texture checks to lists of generator names, while the plain tests measure what
 * a single pattern has to show: mortar, tint, seams, moss and minimum dirt. The last tests
 * resample grime to a mask, and compare a fine grime with a coarse one of the same seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/textures/YardTextures.h"
#include "engine/math/Color.h"
#include "engine/reflect/FieldError.h"
#include "engine/reflect/Json.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureGenerators.h"
#include "paint/MaskResampler.h"
#include "tests/engine/render/textures/TextureTestSupport.h"

namespace app::textures {
namespace {

using namespace engine;
using namespace engine::test;

// The app registers the yard's textures at start-up; so does every test here.
std::shared_ptr<Texture> make(const Json& params) {
    // Registration is repeated on each call, so a test run alone works as well as one run after
    // others. It therefore has to stay harmless when done more than once.
    registerYardTextures();
    return TextureGenerators::generate(params.at("generator").get<std::string>(), params);
}

// The parameter carries the generator's name along with what the shared checks expect of it.
class YardTextureTest : public ::testing::TestWithParam<GeneratorCase> {
  protected:
    // The has() check asks the registry before any call to make, so the fixture has to register
    // too.
    YardTextureTest() { registerYardTextures(); }

    Json params(Json extra = Json::object()) const {
        Json p = extra;
        // Written after extra is copied, so a "generator" entry in extra cannot redirect the test
        // to another generator.
        p["generator"] = GetParam().name;
        return p;
    }
};

TEST_P(YardTextureTest, IsRegisteredAndMakesTheAskedSizeOrItsDefault) {
    ASSERT_TRUE(TextureGenerators::has(GetParam().name));
    expectMakesTheAskedSizeOrItsDefault(make, params(), GetParam());
}

TEST_P(YardTextureTest, IsTheSameForASeedAndDiffersForAnother) {
    expectTheSeedDecides(make, params());
}

TEST_P(YardTextureTest, RefusesBadParametersNamingThem) {
    expectRefusesBadParameters(make, params(), GetParam());
}

// Each case gives the name, the default width and height, then a parameter and a value for it that
// must be refused. The name also becomes the test's suffix, so it must be unique in the list and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Generators, YardTextureTest,
                         ::testing::Values(GeneratorCase{"brick", 128, 128, "rows", 7},
                                           GeneratorCase{"planks", 128, 128, "direction",
                                                         "diagonal"},
                                           GeneratorCase{"concrete", 128, 128, "speckle", 2},
                                           GeneratorCase{"paint", 128, 128, "scratches", -3},
                                           GeneratorCase{"glass", 128, 128, "streaks", 20},
                                           GeneratorCase{"grass", 128, 128, "blades", 5000},
                                           GeneratorCase{"tiles", 128, 128, "columns", 0},
                                           GeneratorCase{"grime", 128, 128, "mossSide", "middle"}),
                         [](const auto& info) { return info.param.name; });

class YardTilingTest : public ::testing::TestWithParam<std::string> {};

TEST_P(YardTilingTest, WrapsWithoutASeam) {
    // 96 is not the 128 default, so the pattern has to wrap at a size the caller chose as well.
    const auto t = make({{"generator", GetParam()}, {"seed", 3}, {"width", 96}, {"height", 96}});
    expectWrapsWithoutASeam(*t);
}

// Only patterns meant to repeat belong here. Grime is left out: its moss gathers at one edge, so
// opposite edges differ.
INSTANTIATE_TEST_SUITE_P(Generators, YardTilingTest,
                         ::testing::Values("brick", "planks", "concrete", "paint", "grass",
                                           "tiles"),
                         [](const auto& info) { return info.param; });

// ---------------------------------------------------------------------------------------
// What each pattern must show.

bool near(const std::uint8_t* texel, const Color& c, int tolerance) {
    // Compares on the 0..255 scale and ignores alpha. A wanted 0.05 becomes 12.75, rounded to 13,
    // so a tolerance of 3 accepts 10 to 16 in that channel.
    const float want[] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(texel[i] - static_cast<int>(std::lround(want[i] * 255))) > tolerance)
            return false;
    }
    return true;
}

TEST(BrickTextureTest, MortarLinesRunAlongEveryRowBoundary) {
    const Color mortar{0.9f, 0.9f, 0.9f, 1};
    const auto t = make({{"generator", "brick"},
                         {"width", 128},
                         {"height", 128},
                         {"rows", 8},
                         {"mortar", Json::array({0.9, 0.9, 0.9})},
                         {"color", Json::array({0.5, 0.1, 0.05})},
                         {"mortarWidth", 0.15}});
    // Rows are 16 texels high: texel rows 0, 16, 32 ... and the ones just below them (15,
    // 31 ...) are mortar all the way across; the middle of each row is mostly brick.
    const auto mortarShare = [&](int y) {
        // The share is exactly 1.0 when all texels match (128 / 128), which is why EXPECT_EQ on a
        // double is sound below.
        int count = 0;
        for (int x = 0; x < t->width(); ++x)
            count += near(t->texel(x, y), mortar, 30) ? 1 : 0;
        return static_cast<double>(count) / t->width();
    };
    for (int boundary = 0; boundary < 128; boundary += 16) {
        SCOPED_TRACE(boundary);
        EXPECT_EQ(mortarShare(boundary), 1.0);
        // The modulo takes the row below boundary 0 around to texel row 127; for boundary 16 it
        // gives 143 % 128 = 15.
        EXPECT_EQ(mortarShare((boundary + 127) % 128), 1.0);
        // Not zero, because the upright joints between bricks cross this row too; 0.2 allows up to
        // 25 of the 128 texels.
        EXPECT_LT(mortarShare(boundary + 8), 0.2);
    }
    // Brick texels are the brick colour give or take tint and grain, never the mortar's.
    int brickTexels = 0;
    // Grey mortar has equal red and blue and cannot pass this, while the brick colour has about
    // 128 red against 13 blue.
    for (int x = 0; x < 128; ++x)
        brickTexels += t->texel(x, 8)[0] > t->texel(x, 8)[2] + 40 ? 1 : 0;
    EXPECT_GT(brickTexels, 100);
}

TEST(BrickTextureTest, BricksDifferInTint) {
    const auto t = make({{"generator", "brick"}, {"rows", 8}, {"columns", 4}, {"seed", 2}});
    // The middle texel of each brick of the first two rows.
    std::vector<int> reds;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) {
            // Bricks are 128 / 4 = 32 texels wide and odd rows are shifted by half a brick. The
            // centres are at 16, 48, 80 and 112 in the first row and at 0, 32, 64 and 96 in the
            // second.
            const int x = col * 32 + 16 + (row % 2 == 0 ? 0 : -16);
            reds.push_back(t->texel((x + 128) % 128, row * 16 + 8)[0]);
        }
    // The extremes start inverted so that the first sample sets both.
    int lowest = 255, highest = 0;
    for (int r : reds) {
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_GE(highest - lowest, 8);
}

TEST(PlanksTextureTest, SeamsSeparateTheBoardsInTheChosenDirection) {
    const Color seam{0.05f, 0.05f, 0.05f, 1};
    const Json seamColor = Json::array({0.05, 0.05, 0.05});
    // Counts seam texels along column 0 if vertical is true, otherwise along row 0. No size is
    // passed, so the loop to 128 relies on the default size.
    const auto across = [&](const Json& extra, bool vertical) {
        Json p = {{"generator", "planks"}, {"planks", 4}, {"seam", seamColor}};
        // Entries in extra replace those of the same name and add the rest.
        p.update(extra);
        const auto t = make(p);
        // Share of seam texels on the line of the first board boundary (texel 0).
        int count = 0;
        for (int i = 0; i < 128; ++i)
            count += near(vertical ? t->texel(0, i) : t->texel(i, 0), seam, 3) ? 1 : 0;
        return count;
    };
    // No direction is given here, so this also pins the default: boards lie along the rows.
    EXPECT_EQ(across(Json::object(), false), 128);
    EXPECT_EQ(across({{"direction", "vertical"}}, true), 128);
    // Row 0 now crosses the boards instead of following a seam. Without this check a texture
    // filled with the seam colour would pass.
    EXPECT_LT(across({{"direction", "vertical"}}, false), 128);
}

TEST(GrimeTextureTest, MossMakesTheDirtThickerAndGreenerAtItsEdge) {
    // Mean alpha, 0..255, over rows y0 up to but not including y1.
    const auto alphaOfRows = [](const Texture& t, int y0, int y1) {
        double sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < t.width(); ++x)
                sum += t.texel(x, y)[3];
        return sum / ((y1 - y0) * t.width());
    };
    // Mean of green minus red, which is negative for brownish dirt; comparing two bands shows a
    // shift in hue rather than in brightness.
    const auto greenOfRows = [](const Texture& t, int y0, int y1) {
        double sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < t.width(); ++x)
                sum += t.texel(x, y)[1] - t.texel(x, y)[0];
        return sum / ((y1 - y0) * t.width());
    };
    // Streaks are off so they cannot add dirt to one band and not the other. The side is left
    // unset, so the checks on mossy also fix the bottom as its default.
    const Json base = {{"generator", "grime"}, {"seed", 4}, {"streaks", 0}, {"mossAmount", 1}};
    const auto mossy = make(base);
    // Texel row 0 is the bottom edge (v = 0).
    EXPECT_GT(alphaOfRows(*mossy, 0, 12), alphaOfRows(*mossy, 116, 128) + 20);
    EXPECT_GT(greenOfRows(*mossy, 0, 12), greenOfRows(*mossy, 116, 128) + 10);

    Json none = base;
    none["mossSide"] = "none";
    const auto bare = make(none);
    // The control: without moss the two edges stay within the same 20 that moss has to exceed.
    EXPECT_LT(std::abs(alphaOfRows(*bare, 0, 12) - alphaOfRows(*bare, 116, 128)), 20);

    Json top = base;
    top["mossSide"] = "top";
    const auto mossyTop = make(top);
    EXPECT_GT(alphaOfRows(*mossyTop, 116, 128), alphaOfRows(*mossyTop, 0, 12) + 20);
}

TEST(GrimeTextureTest, EveryTexelStartsAtLeastAsDirtyAsTheFloor) {
    for (int seed : {1, 2, 3}) {
        // The floor of 0.6 is 0.6 * 255 = 153 in a texel's alpha byte, the bound checked below.
        const auto t = make({{"generator", "grime"}, {"seed", seed}, {"minAlpha", 0.6}});
        int lowest = 255;
        for (int y = 0; y < t->height(); ++y)
            for (int x = 0; x < t->width(); ++x)
                lowest = std::min<int>(lowest, t->texel(x, y)[3]);
        EXPECT_GE(lowest, 153) << "seed " << seed;
    }
}

// The grime of a large wall, as the yard authors it: the dirt mask's size, its cover on a grid
// of half that.
Json fineGrime(int seed) {
    return {{"generator", "grime"}, {"seed", seed},      {"width", 256},
            {"height", 256},        {"coverWidth", 128}, {"coverHeight", 128}};
}

// The dirt mask the paint texture makes from a grime texture: the texture resampled to the
// mask's side.
Texture maskFrom(const Texture& grime, int side) {
    // The mask's size tells the resampler what to produce, so a 128 grime is stretched to twice
    // its side for a 256 mask and a 256 grime keeps its size.
    Texture mask(side, side);
    paint::MaskResampler::resample(grime, mask);
    return mask;
}

TEST(GrimeTextureTest, AFineGrimeGivesTheMaskTheVeryCoverOfAGrimeOfTheCoversSize) {
    for (int seed : {3, 103, 118}) {
        SCOPED_TRACE(seed);
        // Same seed and the same 128 grid as the fine grime's cover, so the only difference is the
        // resolution of the colour.
        Json coarse = {{"generator", "grime"}, {"seed", seed}, {"width", 128}, {"height", 128}};
        const Texture fromCoarse = maskFrom(*make(coarse), 256);
        const Texture fromFine = maskFrom(*make(fineGrime(seed)), 256);
        int differing = 0;
        // Only alpha has to agree, and exactly, since it decides how much there is to wash.
        // Colours may differ, and the detail test below requires that they do.
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                differing += fromCoarse.texel(x, y)[3] != fromFine.texel(x, y)[3];
        EXPECT_EQ(differing, 0) << "texels whose dirt differs from the coarse grime's";
    }
}

// How much a texture's colour changes from one texel to the next, on average (0..765).
double neighbourContrast(const Texture& t) {
    // Looks along rows only and does not wrap, hence width - 1 pairs per row; the width must be at
    // least 2. Neighbours (10, 10, 10) and (20, 10, 10) add 10 to the sum.
    double sum = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 1; x < t.width(); ++x)
            for (int i = 0; i < 3; ++i)
                sum += std::abs(t.texel(x, y)[i] - t.texel(x - 1, y)[i]);
    return sum / (t.height() * (t.width() - 1));
}

TEST(GrimeTextureTest, AFineGrimeShowsDetailAtEveryTexelOfTheMask) {
    for (int seed : {3, 103, 118}) {
        SCOPED_TRACE(seed);
        Json coarse = {{"generator", "grime"}, {"seed", seed}, {"width", 128}, {"height", 128}};
        const double stretched = neighbourContrast(maskFrom(*make(coarse), 256));
        const double fine = neighbourContrast(maskFrom(*make(fineGrime(seed)), 256));
        // A stretched texture changes by half as much per texel at best; the fine one must do
        // far better than the stretched one.
        EXPECT_GT(fine, 2.5 * stretched) << "fine " << fine << ", stretched " << stretched;
    }
}

}  // namespace
}  // namespace app::textures
