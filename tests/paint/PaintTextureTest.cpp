/*
 * Follows a PaintTexture's live mask from activation to release. Activation makes the texture from
 * the authored fields, fills it from the mask in the renderer's material or with 255 when there is
 * none, and shows it through a material copy that belongs to the renderer. Deactivation drops the
 * texture and puts the authored one back. The tests build an object in the scene, set the fields,
 * call activate() and then look at current(), the materials and the log. Fields have to be set
 * before activate(), because an active component ignores later changes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PaintTestScene.h"
#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldError.h"
#include "engine/render/ShaderProperty.h"
#include "engine/services/LogCapture.h"
#include "paint/PaintTexture.h"
#include "tests/support/CaseName.h"

namespace paint::test {
namespace {

using engine::RenderTextureFormat;

class PaintTextureTest : public ::testing::Test {
  protected:
    // Leaves the component inactive, so a test can still change the slot, the property or the
    // enabled state before it calls activate().
    PaintTexture* paintOn(engine::SceneObject& object, int width, int height) {
        auto* paint = object.addComponent<PaintTexture>();
        paint->width = width;
        paint->height = height;
        return paint;
    }

    // The alpha channel of every texel, bottom row first.
    static std::vector<int> alphas(const engine::Texture& texture) {
        // The order is the one maskWithAlphas() takes, with texel (x, y) at index y * width + x,
        // so input and expected lists read alike.
        std::vector<int> out;
        for (int y = 0; y < texture.height(); ++y) {
            for (int x = 0; x < texture.width(); ++x)
                out.push_back(texture.texel(x, y)[3]);
        }
        return out;
    }

    // A texture whose alpha values are given bottom row first; colour channels are 10, 20, 30.
    static std::shared_ptr<engine::Texture> maskWithAlphas(int width, int height,
                                                           const std::vector<int>& alpha) {
        auto texture = std::make_shared<engine::Texture>(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                std::uint8_t* t = texture->texel(x, y);
                t[0] = 10;
                t[1] = 20;
                t[2] = 30;
                // In a 2 x 2 mask given as {0, 60, 120, 255}, texel (0, 1) takes index 1 * 2 + 0 =
                // 2, which is 120. The list must hold width * height values, as nothing checks its
                // length.
                t[3] = static_cast<std::uint8_t>(alpha[static_cast<std::size_t>(y * width + x)]);
            }
        }
        return texture;
    }

    // GoogleTest builds a new fixture for each test, so no object, material or mask carries over
    // from one test to the next.
    PaintTestScene scene;
};

// ---- the texture it makes -------------------------------------------------------------------

struct AuthoredTexture {
    int width;
    int height;
    RenderTextureFormat format;
    bool mipMaps;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AuthoredTexture. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const AuthoredTexture& t, std::ostream* os) {
    *os << t.width << "x" << t.height << " " << engine::toString(t.format)
        << (t.mipMaps ? " with mip maps" : "");
}

// Does not derive from PaintTextureTest, so its test has to create a scene of its own.
class PaintTextureAuthoredSize : public ::testing::TestWithParam<AuthoredTexture> {};

TEST_P(PaintTextureAuthoredSize, IsMadeAtTheAuthoredSizeFormatAndMipMaps) {
    PaintTestScene scene;
    const AuthoredTexture& authored = GetParam();
    auto* paint = scene.washable("car").addComponent<PaintTexture>();
    paint->width = authored.width;
    paint->height = authored.height;
    paint->format = authored.format;
    paint->mipMaps = authored.mipMaps;
    paint->activate();
    // The fatal checks here and on the pointer below end the test before a null texture could be
    // dereferenced.
    ASSERT_TRUE(paint->isActivated());
    const auto texture = paint->current();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), authored.width);
    EXPECT_EQ(texture->height(), authored.height);
    EXPECT_EQ(texture->format(), authored.format);
    EXPECT_EQ(texture->mipmaps(), authored.mipMaps);
}

// The unequal sides of 64 x 32 and 1 x 7 would expose swapped width and height, and 1 is also the
// smallest side that survives clamping.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PaintTextureAuthoredSize,
    ::testing::Values(AuthoredTexture{256, 256, RenderTextureFormat::ARGB32, false},
                      AuthoredTexture{64, 32, RenderTextureFormat::ARGBHalf, true},
                      AuthoredTexture{1, 7, RenderTextureFormat::ARGB4444, false}),
    engine::test::NameFromPrint{});

TEST_F(PaintTextureTest, DefaultsToA256SquareArgb32MaskInDirtTex) {
    auto* paint = scene.washable("car").addComponent<PaintTexture>();
    EXPECT_EQ(paint->materialSlot, 0);
    EXPECT_EQ(paint->slotProperty, "_DirtTex");
    EXPECT_EQ(paint->format, RenderTextureFormat::ARGB32);
    EXPECT_EQ(paint->width, 256);
    EXPECT_EQ(paint->height, 256);
    EXPECT_FALSE(paint->mipMaps);
    EXPECT_FALSE(paint->isActivated());
    EXPECT_EQ(paint->current(), nullptr);
}

TEST_F(PaintTextureTest, SidesOutOfRangeAreClampedWithAWarning) {
    engine::LogCapture log;
    // One side is just below the range and the other just above it, so a single activation covers
    // both limits: 0 becomes 1 and kMaxSide + 1 becomes kMaxSide.
    auto* paint = paintOn(scene.washable("car"), 0, PaintTexture::kMaxSide + 1);
    paint->activate();
    ASSERT_TRUE(paint->isActivated());
    EXPECT_EQ(paint->current()->width(), 1);
    EXPECT_EQ(paint->current()->height(), PaintTexture::kMaxSide);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "width 0 is outside"));
}

// ---- its first content ----------------------------------------------------------------------

TEST_F(PaintTextureTest, CopiesTheMaterialMaskWhenTheSizesMatch) {
    // Four different alphas make a flipped or shifted copy show up in the comparison of the data.
    auto mask = maskWithAlphas(2, 2, {0, 60, 120, 255});
    auto* paint = paintOn(scene.washable("car", mask), 2, 2);
    paint->activate();
    ASSERT_TRUE(paint->isActivated());
    EXPECT_EQ(paint->current()->data(), mask->data());
    // A copy: erasing the live mask leaves the authored one as it was.
    paint->current()->texel(0, 0)[3] = 77;
    EXPECT_EQ(mask->texel(0, 0)[3], 0);
}

TEST_F(PaintTextureTest, ResamplesALargerMaskByAveragingNeighbours) {
    // 4 x 4 down to 2 x 2: each target centre lies between four source texels.
    auto mask = maskWithAlphas(4, 4,
                               {0, 40, 100, 100,    //
                                80, 120, 100, 100,  //
                                255, 255, 0, 0,     //
                                255, 255, 0, 0});
    auto* paint = paintOn(scene.washable("car", mask), 2, 2);
    paint->activate();
    // Target 0 has its centre at 0.5 * 4 / 2 - 0.5 = 0.5, halfway between source texels 0 and 1 on
    // both axes, so the first value is (0 + 40 + 80 + 120) / 4 = 60. Target 1 lies at 2.5, between
    // texels 2 and 3. The other three blocks are uniform and keep 100, 255 and 0.
    EXPECT_EQ(alphas(*paint->current()), (std::vector<int>{60, 100, 255, 0}));
    EXPECT_EQ(paint->current()->texel(1, 1)[0], 10);  // colour comes along too
}

TEST_F(PaintTextureTest, ResamplesASmallerMaskBilinearlyWithClampedEdges) {
    // 2 x 1 up to 4 x 1: target centres at -0.25, 0.25, 0.75, 1.25 source texels.
    auto mask = maskWithAlphas(2, 1, {0, 200});
    auto* paint = paintOn(scene.washable("car", mask), 4, 1);
    paint->activate();
    // The outer centres clamp to texels 0 and 1 and give 0 and 200 unchanged. The inner ones blend
    // to 0.25 * 200 = 50 and 0.75 * 200 = 150.
    EXPECT_EQ(alphas(*paint->current()), (std::vector<int>{0, 50, 150, 200}));
}

TEST_F(PaintTextureTest, StartsFullyDirtyWhenTheMaterialHasNoMask) {
    // With no mask to copy, the colour channels start at 255 as well as alpha, which is why the
    // loop goes over the raw data.
    auto* paint = paintOn(scene.washable("car"), 3, 2);
    paint->activate();
    ASSERT_TRUE(paint->isActivated());
    for (std::uint8_t value : paint->current()->data())
        ASSERT_EQ(value, 255);
}

TEST_F(PaintTextureTest, ReadsTheMaskOfTheAuthoredMaterialSlot) {
    // The slots carry different alphas, 10 and 99, so the value found in the live mask tells which
    // slot it was read from.
    engine::SceneObject& car = scene.washable("car", solidTexture(2, 2, 0, 0, 0, 10));
    auto second = std::make_shared<engine::Material>();
    second->setTexture("_DirtTex", solidTexture(2, 2, 0, 0, 0, 99));
    car.getComponent<engine::MeshRenderer>()->sharedMaterials.push_back(second);
    auto* paint = paintOn(car, 2, 2);
    paint->materialSlot = 1;
    paint->activate();
    EXPECT_EQ(paint->current()->texel(1, 1)[3], 99);
    auto* renderer = car.getComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->sharedMaterials[1]->getTexture("_DirtTex"), paint->current());
    EXPECT_NE(renderer->sharedMaterials[1], second);  // the object's own copy
    // The slot that was not chosen must still show its authored mask.
    EXPECT_EQ(renderer->sharedMaterials[0]->getTexture("_DirtTex")->texel(0, 0)[3], 10);
}

TEST_F(PaintTextureTest, AMissingMaterialSlotIsWarnedAndStartsFullyDirty) {
    engine::LogCapture log;
    // The mask in slot 0 has alpha 0, so finding 255 proves that a bad slot index does not fall
    // back to the first slot.
    auto* paint = paintOn(scene.washable("car", solidTexture(2, 2, 0, 0, 0, 0)), 2, 2);
    paint->materialSlot = 3;
    paint->activate();
    ASSERT_TRUE(paint->isActivated());
    EXPECT_EQ(paint->current()->texel(0, 0)[3], 255);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "material slot 3 does not exist"));
}

// ---- what the renderer draws ----------------------------------------------------------------

TEST_F(PaintTextureTest, PutsTheLiveMaskIntoTheRenderersOwnMaterialOnly) {
    auto mask = solidTexture(4, 4, 1, 2, 3, 200);
    engine::SceneObject& car = scene.washable("car", mask);
    auto shared = scene.sharedMaterial;
    engine::SceneObject& van = scene.rt.scene().createObject("van");
    // The van gets the very same material object as the car. A mask written into the shared
    // material would therefore show up on both.
    van.addComponent<engine::MeshRenderer>()->sharedMaterials.push_back(shared);

    auto* paint = paintOn(car, 4, 4);
    paint->activate();
    auto* renderer = car.getComponent<engine::MeshRenderer>();
    EXPECT_TRUE(renderer->hasOwnMaterial(0));
    EXPECT_EQ(renderer->sharedMaterials[0]->getTexture("_DirtTex"), paint->current());
    EXPECT_EQ(shared->getTexture("_DirtTex"), mask);  // other objects keep the authored mask
    // Compares pointers: the van must still hold the original material, not a copy that looks the
    // same.
    EXPECT_EQ(van.getComponent<engine::MeshRenderer>()->sharedMaterials[0], shared);
}

TEST_F(PaintTextureTest, ARendererWithoutMaterialsGetsOneShowingTheMask) {
    engine::SceneObject& bare = scene.rt.scene().createObject("bare");
    // A renderer added by hand starts with an empty material list, unlike the one from washable(),
    // so activation has to supply a material to hold the mask.
    auto* renderer = bare.addComponent<engine::MeshRenderer>();
    auto* paint = paintOn(bare, 2, 2);
    paint->activate();
    ASSERT_EQ(renderer->sharedMaterials.size(), 1u);
    EXPECT_EQ(renderer->sharedMaterials[0]->getTexture("_DirtTex"), paint->current());
}

TEST_F(PaintTextureTest, WorksWithoutARendererButWarnsThatNothingShowsIt) {
    engine::LogCapture log;
    // A missing renderer is not an error: the mask is still made and the component counts as
    // active, and only the warning tells that nothing draws it.
    auto* paint = paintOn(scene.rt.scene().createObject("loose"), 2, 2);
    paint->activate();
    EXPECT_TRUE(paint->isActivated());
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no MeshRenderer"));
}

// ---- deactivation ---------------------------------------------------------------------------

TEST_F(PaintTextureTest, DeactivateReleasesTheTextureAndRestoresTheOriginal) {
    auto mask = solidTexture(2, 2, 0, 0, 0, 180);
    engine::SceneObject& car = scene.washable("car", mask);
    auto* paint = paintOn(car, 2, 2);
    paint->activate();
    // A weak pointer does not keep the texture alive, so its expiry proves that the component and
    // the material have both let go. A shared pointer held here would defeat the check.
    std::weak_ptr<engine::Texture> live = paint->current();
    // Moves the live mask away from 180, so that reading 180 after the second activation shows the
    // painted state was not kept.
    paint->current()->texel(0, 0)[3] = 0;  // some paint

    paint->deactivate();
    EXPECT_FALSE(paint->isActivated());
    EXPECT_EQ(paint->current(), nullptr);
    EXPECT_TRUE(live.expired());
    auto* renderer = car.getComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->sharedMaterials[0]->getTexture("_DirtTex"), mask);

    // The next activation starts again from the authored mask.
    paint->activate();
    ASSERT_TRUE(paint->isActivated());
    EXPECT_EQ(paint->current()->texel(0, 0)[3], 180);
}

// The authored texture is put back only while the property still holds the live mask. If something
// else has been set there in the meantime, restoring would overwrite it.
TEST_F(PaintTextureTest, DeactivateLeavesAMaterialThatNoLongerShowsTheMaskAlone) {
    auto* paint = paintOn(scene.washable("car", solidTexture(2, 2, 0, 0, 0, 180)), 2, 2);
    paint->activate();
    auto* renderer = paint->getComponent<engine::MeshRenderer>();
    auto other = solidTexture(2, 2, 0, 0, 0, 1);
    renderer->sharedMaterials[0]->setTexture("_DirtTex", other);
    paint->deactivate();
    EXPECT_EQ(renderer->sharedMaterials[0]->getTexture("_DirtTex"), other);
}

TEST_F(PaintTextureTest, DestroyingTheComponentReleasesTheTexture) {
    auto mask = solidTexture(2, 2, 0, 0, 0, 180);
    engine::SceneObject& car = scene.washable("car", mask);
    auto* paint = paintOn(car, 2, 2);
    paint->activate();
    std::weak_ptr<engine::Texture> live = paint->current();
    // After this call the pointer must not be used again. One frame runs before the checks, so
    // they hold even if the destruction is deferred to the frame's end.
    scene.rt->destroy(*paint);
    scene.rt.frames(1);
    EXPECT_TRUE(live.expired());
    EXPECT_EQ(car.getComponent<engine::MeshRenderer>()->sharedMaterials[0]->getTexture("_DirtTex"),
              mask);
}

TEST_F(PaintTextureTest, SettingsChangedAfterActivationWaitForTheNextActivation) {
    auto* paint = paintOn(scene.washable("car"), 8, 8);
    paint->activate();
    // This shared pointer keeps the first texture alive through the deactivation below, and it
    // lets the test compare identity as well as size.
    const auto first = paint->current();
    // Five fields change at once, so a second activate() that picked up the new settings would
    // replace the texture or move it to another property.
    paint->width = 16;
    paint->height = 4;
    paint->format = RenderTextureFormat::R8;
    paint->mipMaps = true;
    paint->slotProperty = "_OtherTex";
    paint->activate();  // already active: keeps what it has
    EXPECT_EQ(paint->current(), first);
    EXPECT_EQ(first->width(), 8);
    EXPECT_EQ(first->format(), RenderTextureFormat::ARGB32);

    // The car has no authored mask, so restoring means _DirtTex goes back to null. Using the
    // current slotProperty here would leave the released mask stuck in _DirtTex.
    paint->deactivate();
    auto* renderer = paint->getComponent<engine::MeshRenderer>();
    // Restored under the property it was activated with.
    EXPECT_EQ(renderer->sharedMaterials[0]->getTexture("_DirtTex"), nullptr);
    paint->activate();
    EXPECT_EQ(paint->current()->width(), 16);
    EXPECT_EQ(paint->current()->height(), 4);
    EXPECT_EQ(paint->current()->format(), RenderTextureFormat::R8);
    EXPECT_TRUE(paint->current()->mipmaps());
    EXPECT_EQ(renderer->sharedMaterials[0]->getTexture("_OtherTex"), paint->current());
}

// ---- state ----------------------------------------------------------------------------------

TEST_F(PaintTextureTest, ModifiedFlagIsSetByPaintClearedByReadersAndKeptThroughActivation) {
    auto* paint = paintOn(scene.washable("car"), 2, 2);
    paint->activate();
    // Filling the mask during activation does not count as paint, so the flag is still clear.
    EXPECT_FALSE(paint->isModified());
    paint->markModified();
    EXPECT_TRUE(paint->isModified());
    paint->setModified(false);
    EXPECT_FALSE(paint->isModified());
    // Set again so that the next check shows deactivate() clearing the flag itself.
    paint->setModified(true);
    paint->deactivate();
    EXPECT_FALSE(paint->isModified());
    // Marked before activation (a counter enabled in the same frame): the mark stays.
    paint->markModified();
    paint->activate();
    EXPECT_TRUE(paint->isModified());
}

// Receiving paint takes an activated texture, an enabled component and an active object. The steps
// below take these away in turn, and each refusal must show without an exception or a lost mask.
TEST_F(PaintTextureTest, ADisabledPaintTextureNeitherActivatesNorReceivesPaint) {
    engine::SceneObject& car = scene.washable("car");
    auto* paint = paintOn(car, 2, 2);
    paint->setEnabled(false);
    paint->activate();
    EXPECT_FALSE(paint->isActivated());
    EXPECT_FALSE(paint->canReceivePaint());

    paint->setEnabled(true);
    paint->activate();
    EXPECT_TRUE(paint->canReceivePaint());
    // Disabling keeps the mask (and its dirt) but stops the paint.
    paint->setEnabled(false);
    EXPECT_TRUE(paint->isActivated());
    EXPECT_FALSE(paint->canReceivePaint());
    // The component is enabled again on the next line, so the inactive object is the only thing
    // left that can refuse the paint.
    car.setActive(false);
    paint->setEnabled(true);
    EXPECT_FALSE(paint->canReceivePaint());
}

// ---- authored fields ------------------------------------------------------------------------

TEST_F(PaintTextureTest, FieldsReadFromASceneFileIncludingTheFormatByNameOrNumber) {
    auto* paint = scene.washable("car").addComponent<PaintTexture>();
    const auto& type = engine::ComponentType::of<PaintTexture>();
    engine::DecodeContext ctx;
    // Decodes straight into the component through its reflected type, so no scene file has to be
    // loaded.
    type.decodeFields(engine::Json::parse(R"({"materialSlot": 1, "slotProperty": "_MaskTex",
        "format": "ARGBHalf", "width": 128, "height": 64, "mipMaps": true})"),
                      *paint, ctx);
    EXPECT_EQ(paint->materialSlot, 1);
    EXPECT_EQ(paint->slotProperty, "_MaskTex");
    EXPECT_EQ(paint->format, RenderTextureFormat::ARGBHalf);
    EXPECT_EQ(paint->width, 128);
    EXPECT_EQ(paint->height, 64);
    EXPECT_TRUE(paint->mipMaps);
    EXPECT_EQ(type.encodeFields(*paint)["format"], "ARGBHalf");

    // The same field also takes a number, and 5 stands for ARGB4444. The value differs from the
    // ARGBHalf read before, so a decode that did nothing would fail.
    type.decodeFields(engine::Json::parse(R"({"format": 5})"), *paint, ctx);
    EXPECT_EQ(paint->format, RenderTextureFormat::ARGB4444);
}

TEST_F(PaintTextureTest, AnUnknownFormatIsAnErrorNamingTheField) {
    auto* paint = scene.washable("car").addComponent<PaintTexture>();
    const auto& type = engine::ComponentType::of<PaintTexture>();
    // Covers an unknown name, two numbers that match no format and a value of the wrong JSON type.
    for (const char* bad : {R"({"format": "ARGB33"})", R"({"format": 28})", R"({"format": -1})",
                            R"({"format": true})"}) {
        // A new context for each input keeps one failed decode from affecting the next.
        engine::DecodeContext ctx;
        try {
            type.decodeFields(engine::Json::parse(bad), *paint, ctx);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // inputs are still tried.
            ADD_FAILURE() << bad << " was accepted";
        } catch (const engine::FieldError& e) {
            EXPECT_EQ(e.path(), "format") << bad;
            EXPECT_NE(e.detail().find("render texture format"), std::string::npos) << e.what();
        }
    }
    // The four rejected values must have left the default format untouched.
    EXPECT_EQ(paint->format, RenderTextureFormat::ARGB32);
}

}  // namespace
}  // namespace paint::test
