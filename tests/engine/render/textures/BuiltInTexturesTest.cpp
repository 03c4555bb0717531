/*
 * Tests the built-in texture generators by calling them directly with JSON parameters.
 * Parameterised suites run shared checks for size, seed, bad parameters and seamless wrapping,
 * with a GeneratorCase or a name choosing the generator. Separate tests then look at single texels
 * of the rounded shape to confirm its corners, soft edge, border and fill. A further generator
 * joins the shared checks by being added to the instantiation lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/reflect/FieldError.h"
#include "engine/reflect/Json.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureGenerators.h"
#include "tests/engine/render/textures/TextureTestSupport.h"

namespace engine::test {
namespace {

std::shared_ptr<Texture> make(const Json& params) {
    // The generator's name is also left in the parameters passed on; at() throws if it is absent.
    return TextureGenerators::generate(params.at("generator").get<std::string>(), params);
}

class BuiltInTextureTest : public ::testing::TestWithParam<GeneratorCase> {
  protected:
    Json params(Json extra = Json::object()) const {
        Json p = extra;
        // Set last, so extra parameters cannot replace the generator under test.
        p["generator"] = GetParam().name;
        return p;
    }
};

TEST_P(BuiltInTextureTest, IsRegisteredAndMakesTheAskedSizeOrItsDefault) {
    ASSERT_TRUE(TextureGenerators::has(GetParam().name));
    expectMakesTheAskedSizeOrItsDefault(make, params(), GetParam());
}

TEST_P(BuiltInTextureTest, IsTheSameForASeedAndDiffersForAnother) {
    if (GetParam().name == "rounded") {
        // A plain shape: nothing in it is random, so it takes no seed.
        EXPECT_EQ(make(params())->data(), make(params())->data());
        // The seed is refused as an unknown parameter, not quietly ignored.
        EXPECT_THROW(make(params({{"seed", 5}})), FieldError);
        return;
    }
    expectTheSeedDecides(make, params());
}

TEST_P(BuiltInTextureTest, RefusesBadParametersNamingThem) {
    expectRefusesBadParameters(make, params(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Generators, BuiltInTextureTest,
                         ::testing::Values(GeneratorCase{"rounded", 128, 64, "radius", -1}),
                         [](const auto& info) { return info.param.name; });

class TilingTextureTest : public ::testing::TestWithParam<std::string> {};

TEST_P(TilingTextureTest, WrapsWithoutASeam) {
    const auto t = make({{"generator", GetParam()}, {"seed", 3}, {"width", 96}, {"height", 96}});
    expectWrapsWithoutASeam(*t);
}

INSTANTIATE_TEST_SUITE_P(Generators, TilingTextureTest, ::testing::Values("noise"),
                         [](const auto& info) { return info.param; });

// ---------------------------------------------------------------------------------------
// What each pattern must show.

bool near(const std::uint8_t* texel, const Color& c, int tolerance) {
    // Compares red, green and blue and leaves alpha out. With a tolerance of 2, a wanted value of
    // 1 accepts bytes from 253 to 255.
    const float want[] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(texel[i] - static_cast<int>(std::lround(want[i] * 255))) > tolerance)
            return false;
    }
    return true;
}

TEST(RoundedTextureTest, CornersAreClearTheCentreIsOpaqueAndTheEdgeIsSoft) {
    const auto t = make({{"generator", "rounded"}, {"width", 128}, {"height", 64}, {"radius", 20}});
    // The last two points lie inside the corner squares but outside the arc. From the centre of
    // texel (3,3) to the arc's centre at (20,20) is 16.5 on both axes, about 23.3, which is more
    // than the radius of 20; (124,60) is its mirror image.
    for (auto [x, y] : {std::pair{0, 0}, {127, 0}, {0, 63}, {127, 63}, {3, 3}, {124, 60}})
        EXPECT_EQ(t->texel(x, y)[3], 0) << x << "," << y;
    const std::uint8_t* centre = t->texel(64, 32);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 255);
    EXPECT_EQ(centre[2], 255);
    EXPECT_EQ(centre[3], 255);
    // The middle of a straight edge is opaque just inside and partly covered on the edge.
    EXPECT_EQ(t->texel(64, 2)[3], 255);
    EXPECT_GT(t->texel(64, 0)[3], 0);
    EXPECT_LT(t->texel(64, 0)[3], 255);
    // Along the diagonal from a corner alpha only grows.
    int previous = 0;
    // Twenty steps match the radius, so the walk starts in the clear corner, crosses the soft arc
    // and ends well inside the shape.
    for (int i = 0; i < 20; ++i) {
        const int a = t->texel(i, i)[3];
        EXPECT_GE(a, previous) << i;
        previous = a;
    }
    EXPECT_EQ(previous, 255);
}

TEST(RoundedTextureTest, DrawsTheBorderInsideTheEdgeAndTheFillWithin) {
    const auto t = make({{"generator", "rounded"},
                         {"width", 100},
                         {"height", 50},
                         {"radius", 10},
                         {"color", Json::array({0, 0, 1, 1})},
                         {"borderColor", Json::array({1, 0, 0, 1})},
                         {"borderWidth", 4}});
    // Row 1 lies within the 4 texels of border below the top edge, and row 25 is the middle of the
    // fill.
    EXPECT_TRUE(near(t->texel(50, 1), Color{1, 0, 0, 1}, 2));   // in the border
    EXPECT_TRUE(near(t->texel(50, 25), Color{0, 0, 1, 1}, 2));  // in the fill
    EXPECT_TRUE(near(t->texel(1, 25), Color{1, 0, 0, 1}, 2));
    // A radius beyond half the shorter side is a pill, not an error.
    const auto pill =
        make({{"generator", "rounded"}, {"width", 100}, {"height", 50}, {"radius", 500}});
    EXPECT_EQ(pill->texel(50, 25)[3], 255);
    // The radius is held to half the shorter side, 25. Texel (2,2) is then about 31.8 from the
    // cap's centre and clear, while (0,25) sits on the outermost point of the cap and is partly
    // covered.
    EXPECT_EQ(pill->texel(2, 2)[3], 0);
    EXPECT_GT(pill->texel(0, 25)[3], 0);
    EXPECT_LT(pill->texel(0, 25)[3], 255);
}

}  // namespace
}  // namespace engine::test
