/*
 * Decodes textures from JSON descriptions and checks the pixels, the errors and the description
 * written back. A description names a generator, which receives the JSON and returns a Texture;
 * the codec adds the name and reports failures with the parameter at fault. The generators used
 * are built-in ones and a few registered by the tests themselves. ValueNoise is also tested
 * directly for the repetition that lets textures tile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "CodecSupport.h"
#include "engine/render/TextureCodec.h"
#include "engine/render/TextureGenerators.h"
#include "engine/render/TextureParams.h"
#include "engine/render/ValueNoise.h"

namespace engine::test {
namespace {

using TexturePtr = std::shared_ptr<Texture>;

TEST(TextureCodec, SolidFillsEveryTexelWithItsColour) {
    const TexturePtr t = decodeText<TexturePtr>(
        R"({"generator": "solid", "color": [1, 0.5, 0, 0.25], "width": 3, "height": 2})");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->name, "solid");
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const std::uint8_t* p = t->texel(x, y);
            // Channels are rounded, not cut off: 0.5 * 255 = 127.5 becomes 128 and 0.25 * 255 =
            // 63.75 becomes 64.
            EXPECT_EQ(std::vector<int>(p, p + 4), (std::vector<int>{255, 128, 0, 64}));
        }
    }
    const TexturePtr plain = decodeText<TexturePtr>(R"({"generator": "solid"})");
    EXPECT_EQ(plain->width(), 1);
    EXPECT_EQ(plain->texel(0, 0)[0], 255);
}

TEST(TextureCodec, NoiseIsSeededVariedAndInsideItsColourRange) {
    // Left open after "seed": so that each use below appends its own number and closing brace.
    const std::string base = R"({"generator": "noise", "width": 64, "height": 32,
        "from": [0.2, 0.4, 0.0], "to": [0.6, 0.4, 1.0], "scale": 4, "octaves": 3, "seed": )";
    const TexturePtr a = decodeText<TexturePtr>(base + "7}");
    const TexturePtr again = decodeText<TexturePtr>(base + "7}");
    const TexturePtr other = decodeText<TexturePtr>(base + "8}");
    EXPECT_NE(a, again);  // each field gets a texture of its own
    EXPECT_EQ(a->data(), again->data());
    EXPECT_NE(a->data(), other->data());
    int lowest = 255, highest = 0;
    for (int y = 0; y < a->height(); ++y) {
        for (int x = 0; x < a->width(); ++x) {
            const std::uint8_t* p = a->texel(x, y);
            // The limits are the ends of the colour range in bytes: 0.2 * 255 = 51 and 0.6 * 255 =
            // 153 for red, while green is 0.4 * 255 = 102 at both ends.
            EXPECT_GE(p[0], 51);
            EXPECT_LE(p[0], 153);
            EXPECT_EQ(p[1], 102);  // from and to agree on green
            EXPECT_EQ(p[3], 255);
            lowest = std::min<int>(lowest, p[0]);
            highest = std::max<int>(highest, p[0]);
        }
    }
    // Flat output in the middle of the range would satisfy the limits above, so a visible spread
    // is required as well.
    EXPECT_GT(highest - lowest, 20);
}

TEST(ValueNoise, RepeatsEveryPeriodSoTexturesTile) {
    // With period 6, x + 6 is one period on and y - 12 two periods back, which takes in negative
    // coordinates. The tolerance allows for the float rounding of the shifted coordinate. The
    // fractal sum must repeat too, so every octave has to fit the same period.
    const ValueNoise noise(99);
    for (float x : {0.0f, 0.3f, 2.7f, 5.5f}) {
        for (float y : {0.0f, 1.25f, 3.9f}) {
            EXPECT_NEAR(noise.sample(x, y, 6), noise.sample(x + 6, y, 6), 1e-5f);
            EXPECT_NEAR(noise.sample(x, y, 6), noise.sample(x, y - 12, 6), 1e-5f);
            EXPECT_NEAR(noise.fractal(x, y, 6, 4), noise.fractal(x + 6, y + 6, 6, 4), 1e-5f);
            const float v = noise.fractal(x, y, 6, 4);
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
    }
    EXPECT_NE(ValueNoise(1).sample(0.5f, 0.5f, 4), ValueNoise(2).sample(0.5f, 0.5f, 4));
}

TEST(TextureCodec, ContentCanRegisterItsOwnGenerators) {
    // Registration is global and lasts beyond this test, so the names carry a prefix that keeps
    // them apart from the built-in generators.
    TextureGenerators::add("test-stripes", [](const Json& json) {
        const TextureParams params(json, {"width", "stripe"});
        auto t = std::make_shared<Texture>(params.width(4), 1);
        const Color stripe = params.color("stripe", Color::white());
        // Paints the red channel of every second texel. With the default width of 4 that is x = 0
        // and 2, so texel 1 stays 0.
        for (int x = 0; x < t->width(); x += 2)
            t->texel(x, 0)[0] = static_cast<std::uint8_t>(stripe.r * 255);
        return t;
    });
    // The return type is spelled out because a body that only throws would be deduced as void.
    TextureGenerators::add("test-broken", [](const Json&) -> TexturePtr {
        throw std::runtime_error("the kiln is cold");
    });
    TextureGenerators::add("test-empty", [](const Json&) { return TexturePtr{}; });
    EXPECT_TRUE(TextureGenerators::has("test-stripes"));
    const auto names = TextureGenerators::names();
    EXPECT_NE(std::find(names.begin(), names.end(), "noise"), names.end());

    const TexturePtr t =
        decodeText<TexturePtr>(R"({"generator": "test-stripes", "stripe": [1, 0, 0]})");
    EXPECT_EQ(t->texel(0, 0)[0], 255);
    EXPECT_EQ(t->texel(1, 0)[0], 0);
    // The generator set no name, so this one came from the codec.
    EXPECT_EQ(t->name, "test-stripes");

    // Each row holds the input, the path of the field at fault and a piece of the message. The
    // path is empty when the fault lies with the description as a whole, as when a generator
    // throws or returns null.
    expectFailures<TexturePtr>({
        {R"({"generator": "test-broken"})", "", "the kiln is cold"},
        {R"({"generator": "test-empty"})", "", "made no texture"},
        {R"({"generator": "test-stripes", "stripe": [1]})", "stripe", "a colour"},
    });
}

TEST(TextureCodec, BadDescriptionsNameTheParameter) {
    // A misspelt parameter is refused instead of being ignored, and the message lists the accepted
    // ones. Limits are checked before any pixels are made, so a height of 99999 is an error and
    // not a huge allocation.
    expectFailures<TexturePtr>({
        {"3", "", "expected a texture"},
        {R"({"seed": 3})", "", "expected a texture"},
        {R"({"generator": 3})", "generator", "the name of a texture generator"},
        {R"({"generator": "marble"})", "", "unknown texture generator 'marble' (known: "},
        {R"({"png": "textures/a.png"})", "", "PNG"},
        {R"({"generator": "noise", "colour": [1, 1, 1]})", "colour",
         "unknown parameter (this generator takes: width, height, seed, from, to, scale, octaves)"},
        {R"({"generator": "noise", "octaves": 20})", "octaves", "from 1 to 8, got 20"},
        {R"({"generator": "noise", "width": 0})", "width", "from 1 to 2048"},
        {R"({"generator": "noise", "seed": 1.5})", "seed", "whole number"},
        {R"({"generator": "solid", "color": [2]})", "color", "a colour"},
        {R"({"generator": "solid", "color": [1, 1, 1], "height": 99999})", "height",
         "from 1 to 2048"},
    });
}

TEST(TextureCodec, WritesBackTheDescriptionItWasMadeFrom) {
    const Json description =
        Json::parse(R"({"generator": "noise", "seed": 3, "width": 8, "height": 8})");
    const TexturePtr t = decodeText<TexturePtr>(description.dump());
    // The description comes back as it was given, without the defaults for parameters it left out.
    EXPECT_EQ(FieldCodec<TexturePtr>::encode(t), description);
    EXPECT_EQ(decodeText<TexturePtr>(FieldCodec<TexturePtr>::encode(t).dump())->data(), t->data());
    EXPECT_EQ(FieldCodec<TexturePtr>::encode(nullptr), Json(nullptr));
    // A texture built in code has no description to return, but its size is still written.
    const auto coded = std::make_shared<Texture>(4, 2);
    EXPECT_EQ(FieldCodec<TexturePtr>::encode(coded)["width"], 4);
}

}  // namespace
}  // namespace engine::test
