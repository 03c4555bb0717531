// Many materials asking for the same generated texture: the generator runs once, and every
// material still gets a texture of its own.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CodecSupport.h"
#include "engine/render/TextureCodec.h"
#include "engine/render/TextureGenerators.h"

namespace engine::test {
namespace {

using TexturePtr = std::shared_ptr<Texture>;

constexpr const char* kNoise = R"({"generator": "noise", "seed": 7, "width": 32, "height": 32})";

TEST(TextureReuse, TheSameDescriptionRunsItsGeneratorOnceForAThousandMaterials) {
    const std::uint64_t before = TextureGenerators::runCount();
    std::vector<TexturePtr> textures;
    for (int i = 0; i < 1001; ++i)
        textures.push_back(decodeText<TexturePtr>(kNoise));
    // The count is shared by the whole process, so the test takes a difference. It allows zero
    // runs because another test here uses the same description and may have had it generated
    // already.
    EXPECT_LE(TextureGenerators::runCount() - before, 1u);
    for (const TexturePtr& t : textures) {
        EXPECT_EQ(t->data(), textures.front()->data());
        EXPECT_EQ(t->name, "noise");
        // A reused texture must report the same changed region as a newly generated one, or code
        // relying on that region would treat the two differently.
        EXPECT_EQ(t->changedRegion(), textures.front()->changedRegion());
    }
    // A different description is a different texture.
    const TexturePtr other =
        decodeText<TexturePtr>(R"({"generator": "noise", "seed": 8, "width": 32, "height": 32})");
    EXPECT_NE(other->data(), textures.front()->data());
}

TEST(TextureReuse, EachMaterialsTextureIsItsOwnToChange) {
    const TexturePtr a = decodeText<TexturePtr>(kNoise);
    const TexturePtr b = decodeText<TexturePtr>(kNoise);
    ASSERT_NE(a.get(), b.get());
    // A copy of the pixels, taken before the other texture is painted over.
    const std::vector<std::uint8_t> original = b->data();
    a->fill(1, 2, 3, 4);
    EXPECT_EQ(b->data(), original);
    // Decoding once more shows that the stored result behind both textures was not painted over
    // either.
    EXPECT_EQ(decodeText<TexturePtr>(kNoise)->data(), original);
}

TEST(TextureReuse, ReplacingAGeneratorDropsWhatItMadeBefore) {
    TextureGenerators::add("test-reuse", [](const Json&) {
        auto t = std::make_shared<Texture>(1, 1);
        t->fill(10, 10, 10, 255);
        return t;
    });
    EXPECT_EQ(decodeText<TexturePtr>(R"({"generator": "test-reuse"})")->texel(0, 0)[0], 10);
    // The same name and description now belong to different code. A result kept from the first
    // generator would still read 10, so adding must discard it.
    TextureGenerators::add("test-reuse", [](const Json&) {
        auto t = std::make_shared<Texture>(1, 1);
        t->fill(20, 20, 20, 255);
        return t;
    });
    EXPECT_EQ(decodeText<TexturePtr>(R"({"generator": "test-reuse"})")->texel(0, 0)[0], 20);
}

}  // namespace
}  // namespace engine::test
