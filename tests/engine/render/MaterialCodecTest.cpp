/*
 * Tests the translation between JSON text and shared materials in both directions. Text goes
 * through decodeText, whose optional second argument is the material the field already holds, and
 * encode turns a material back into JSON. kFull feeds the reading, copying and round-trip tests,
 * so a change to it shifts the expected values in all three. A table of rejected records checks
 * that a failure gives the path of the bad property as well as the problem.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CodecSupport.h"
#include "engine/render/MaterialCodec.h"
#include "engine/render/Texture.h"

namespace engine::test {
namespace {

using MaterialPtr = std::shared_ptr<Material>;

// Mixes the accepted spellings: colours with three or four numbers or as a hex string, a whole
// number for a float, and a null texture beside a generated one.
constexpr const char* kFull = R"({
    "name": "Car paint", "shader": "Korvane/Washable", "color": [0.1, 0.2, 0.3, 1],
    "colors": {"_EmissionColor": [2, 1, 0], "_DirtColor": "#403020"},
    "floats": {"_Glossiness": 0.4, "_DirtAmount": 1},
    "keywords": ["DIRT_TEX", "_EMISSION"],
    "textures": {"_MainTex": {"generator": "solid", "color": [0, 1, 0]}, "_DirtTex": null},
    "textureOffsets": {"_MainTex": [0.5, 0.25]},
    "textureScales": {"_MainTex": [2, 2]}
})";

TEST(MaterialCodec, ReadsEveryKindOfProperty) {
    const MaterialPtr m = decodeText<MaterialPtr>(kFull);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, "Car paint");
    EXPECT_EQ(m->shader(), "Korvane/Washable");
    EXPECT_EQ(m->color(), (Color{0.1f, 0.2f, 0.3f, 1}));
    // A colour of three numbers gets alpha 1, and the 2 comes through without being clamped to 1.
    EXPECT_EQ(m->getColor("_EmissionColor"), (Color{2, 1, 0, 1}));
    // The hex pairs 40, 30 and 20 are 64, 48 and 32, each divided by 255.
    EXPECT_EQ(m->getColor("_DirtColor"), (Color{64 / 255.0f, 48 / 255.0f, 32 / 255.0f, 1}));
    EXPECT_FLOAT_EQ(m->getFloat("_Glossiness"), 0.4f);
    EXPECT_FLOAT_EQ(m->getFloat("_DirtAmount"), 1.0f);
    EXPECT_TRUE(m->isKeywordEnabled("DIRT_TEX"));
    EXPECT_TRUE(m->isKeywordEnabled("_EMISSION"));
    ASSERT_NE(m->getTexture("_MainTex"), nullptr);
    // Channel 1 is green, so the generator's colour [0, 1, 0] gives 255 there.
    EXPECT_EQ(m->getTexture("_MainTex")->texel(0, 0)[1], 255);
    EXPECT_EQ(m->getTexture("_DirtTex"), nullptr);
    EXPECT_EQ(m->getTextureOffset("_MainTex"), (Vec2{0.5f, 0.25f}));
    EXPECT_EQ(m->getTextureScale("_MainTex"), (Vec2{2, 2}));

    const MaterialPtr plain = decodeText<MaterialPtr>("{}");
    EXPECT_EQ(plain->shader(), "Standard");
    EXPECT_TRUE(plain->keywords().empty());
    // An explicit null clears the field; it does not keep the material passed as the held value.
    EXPECT_EQ(decodeText<MaterialPtr>("null", plain), nullptr);
}

TEST(MaterialCodec, ReadingOntoAMaterialChangesACopyAndKeepsTheRest) {
    const MaterialPtr shared = decodeText<MaterialPtr>(kFull);
    const MaterialPtr changed =
        decodeText<MaterialPtr>(R"({"color": [1, 0, 0], "keywords": ["CLEAN"]})", shared);
    // Compares pointers: other holders of the shared material must not see the edit.
    EXPECT_NE(changed, shared);
    EXPECT_EQ(changed->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(changed->shader(), "Korvane/Washable");
    EXPECT_FLOAT_EQ(changed->getFloat("_Glossiness"), 0.4f);
    EXPECT_EQ(changed->getTextureOffset("_MainTex"), (Vec2{0.5f, 0.25f}));
    EXPECT_TRUE(changed->isKeywordEnabled("CLEAN"));
    EXPECT_FALSE(changed->isKeywordEnabled("DIRT_TEX"));  // the list replaces the old one
    // The material the field held before is as it was.
    EXPECT_EQ(shared->color(), (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_TRUE(shared->isKeywordEnabled("DIRT_TEX"));
}

TEST(MaterialCodec, BadRecordsNameTheProperty) {
    // Each row holds the text, the path expected in the failure and wording from its message. An
    // empty path means the record itself.
    expectFailures<MaterialPtr>({
        {"\"Standard\"", "", "expected a material"},
        {R"({"shade": "Standard"})", "shade", "unknown key for a material"},
        {R"({"shader": ""})", "shader", "must not be empty"},
        {R"({"shader": 3})", "shader", "string"},
        {R"({"color": [1, 1]})", "color", "a colour"},
        {R"({"colors": [1, 1, 1]})", "colors", "an object of property names and values"},
        {R"({"colors": {"_Tint": "red"}})", "colors._Tint", "a colour"},
        {R"({"floats": {"_Glossiness": "shiny"}})", "floats._Glossiness", "number"},
        {R"({"floats": {"": 1}})", "floats", "must not be empty"},
        {R"({"keywords": "DIRT_TEX"})", "keywords", "an array"},
        {R"({"keywords": ["A", ""]})", "keywords[1]", "must not be empty"},
        {R"({"textures": {"_MainTex": {"generator": "plaid"}}})", "textures._MainTex",
         "unknown texture generator 'plaid'"},
        {R"({"textures": {"_MainTex": {"generator": "noise", "scale": 0}}})",
         "textures._MainTex.scale", "from 1 to 1024"},
        {R"({"textureOffsets": {"_MainTex": [1]}})", "textureOffsets._MainTex", "array of 2"},
        {R"({"textureScales": {"_MainTex": "big"}})", "textureScales._MainTex", "array of 2"},
    });
}

TEST(MaterialCodec, WritesEverythingThatIsSetAndReadsItBack) {
    const MaterialPtr m = decodeText<MaterialPtr>(kFull);
    const Json written = FieldCodec<MaterialPtr>::encode(m);
    EXPECT_EQ(written["shader"], "Korvane/Washable");
    // Two colours come from "colors" in kFull; the third is the main colour, given there as
    // "color".
    EXPECT_EQ(written["colors"].size(), 3u);  // _Color included
    EXPECT_EQ(written["textures"]["_MainTex"]["generator"], "solid");
    EXPECT_FALSE(written["textures"].contains("_DirtTex"));
    const MaterialPtr back = decodeText<MaterialPtr>(written.dump());
    // Comparing the two encodings covers every written property at once.
    EXPECT_EQ(FieldCodec<MaterialPtr>::encode(back), written);
    EXPECT_EQ(back->getTexture("_MainTex")->data(), m->getTexture("_MainTex")->data());
    EXPECT_EQ(FieldCodec<MaterialPtr>::encode(nullptr), Json(nullptr));
}

}  // namespace
}  // namespace engine::test
