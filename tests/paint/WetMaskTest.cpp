/*
 * Exercises the wetness kept in the alpha channel of a mask texture, first through the static
 * calls that wet, dry and scale it, then through a particle hit on a scene object. Texel values
 * show how wet a place is, and the texture's changed region shows which part a call touched.
 * Taking that region also empties it, so the tests take it before a step they want to measure
 * alone.
 */
#include "paint/WetMask.h"

#include <gtest/gtest.h>

#include <vector>

#include "SpherePainterFixture.h"
#include "engine/particles/ParticleCollisionReceiver.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "paint/HitParticlesPainter.h"

namespace paint::test {
namespace {

std::uint8_t wetness(const engine::Texture& mask, int x, int y) {
    return mask.texel(x, y)[3];
}

TEST(WetMask, WetsASoftSpotAtTheUvAndKeepsTheWetterOfTwo) {
    const auto mask = WetMask::make();
    ASSERT_EQ(mask->width(), WetMask::kSide);
    mask->takeChangedRegion();
    // A spot 8 texels across at the texel (16, 40).
    WetMask::wet(*mask, {16.5f / 64.0f, 40.5f / 64.0f}, 4.0f / 64.0f);
    EXPECT_EQ(wetness(*mask, 16, 40), 255);
    EXPECT_GT(wetness(*mask, 16, 38), wetness(*mask, 16, 37));  // damper towards the rim
    EXPECT_GT(wetness(*mask, 16, 37), 0);
    EXPECT_EQ(wetness(*mask, 16, 44), 0);
    EXPECT_EQ(wetness(*mask, 21, 40), 0);
    // The same spot with x and y swapped, which catches a transposed mask.
    EXPECT_EQ(wetness(*mask, 40, 16), 0);
    const engine::Texture::Region changed = mask->takeChangedRegion();
    // x1 and y1 are exclusive: the wet texels 13 to 19 need x1 to be at least 20.
    EXPECT_TRUE(changed.x0 <= 13 && changed.x1 >= 20 && changed.y0 <= 37 && changed.y1 >= 44);
    EXPECT_LE(changed.x1 - changed.x0, 10);

    // A damp rim of a second spot does not dry a soaked texel.
    WetMask::wet(*mask, {19.5f / 64.0f, 40.5f / 64.0f}, 4.0f / 64.0f);
    EXPECT_EQ(wetness(*mask, 16, 40), 255);
}

TEST(WetMask, DriesByStepsUntilDryAndSaysWhenItIs) {
    const auto mask = WetMask::make();
    EXPECT_FALSE(WetMask::dry(*mask, 10));
    WetMask::wet(*mask, {0.5f, 0.5f}, 0.1f);
    const std::uint8_t before = wetness(*mask, 32, 32);
    ASSERT_EQ(before, 255);
    mask->takeChangedRegion();
    // The step is subtracted from the wetness: 255 - 100 = 155.
    EXPECT_TRUE(WetMask::dry(*mask, 100));
    EXPECT_EQ(wetness(*mask, 32, 32), 155);
    EXPECT_FALSE(mask->takeChangedRegion().empty());
    EXPECT_TRUE(WetMask::dry(*mask, 0));  // still wet, nothing changed
    EXPECT_TRUE(mask->takeChangedRegion().empty());
    // 155 - 200 stops at 0 instead of wrapping round. The result is still true because the call
    // found something wet; only the next call, on a dry mask, returns false.
    EXPECT_TRUE(WetMask::dry(*mask, 200));
    EXPECT_EQ(wetness(*mask, 32, 32), 0);
    EXPECT_FALSE(WetMask::dry(*mask, 1));
}

TEST(WetMask, UvPerMetreFollowsTheTriangleAndItsScale) {
    const engine::Mesh plane = engine::MeshPrimitives::plane({2.0f, 0.5f});
    struct Row {
        float scale;
        float expected;  // UV units per metre: the plane's UV square over its area, scaled
    };
    // The plane's area is 2 * 0.5 = 1, so the result is sqrt(1 / 1) = 1. At scale 2 the area is 4
    // and the result sqrt(1 / 4) = 0.5.
    for (const Row& r : std::vector<Row>{{1.0f, 1.0f}, {2.0f, 0.5f}}) {
        const engine::Mat4 model = glm::scale(engine::Mat4(1.0f), engine::Vec3(r.scale));
        EXPECT_NEAR(WetMask::uvPerMetre(plane, model, 0), r.expected, 1e-4f) << r.scale;
    }
    // A triangle index outside the mesh, below or above, gives 0.
    EXPECT_EQ(WetMask::uvPerMetre(plane, engine::Mat4(1.0f), -1), 0.0f);
    EXPECT_EQ(WetMask::uvPerMetre(plane, engine::Mat4(1.0f), 99), 0.0f);
}

TEST(WetMask, EachWaterHitWetsTheWashablesMaskAtItsUvWhetherOrNotItPaints) {
    PainterScene scene;
    engine::SceneObject& wall = scene.washable("Wall");
    wall.addComponent<engine::MeshFilter>()->mesh =
        std::make_shared<engine::Mesh>(engine::MeshPrimitives::plane({2.0f, 2.0f}));
    auto* collider = wall.addComponent<engine::MeshCollider>();
    auto* mask = wall.addComponent<PaintTexture>();
    wall.addComponent<Paintable>()->activate();
    ASSERT_TRUE(mask->wetMask());
    // The material shows it beside the dirt.
    EXPECT_EQ(wall.getComponent<engine::MeshRenderer>()->sharedMaterial()->getTexture("_WetTex"),
              mask->wetMask());

    auto& nozzle = scene.rt.scene().createObject("Nozzle");
    auto* hits = nozzle.addComponent<HitParticlesPainter>();
    hits->getComponent<SpherePainter>()->radius = 0.1f;
    hits->skip = 1000;  // this hit does not paint: the water lands all the same
    engine::ParticleCollision c;
    c.hit.collider = collider;
    c.hit.textureCoord = {0.25f, 0.75f};
    c.hit.triangleIndex = 0;
    hits->onParticleCollision(c);

    const engine::Texture& wet = *mask->wetMask();
    // UV (0.25, 0.75) times 64 is the corner (16, 48), so the middle of that texel is about 0.7
    // texels off the centre and need not be fully wet.
    EXPECT_GT(wetness(wet, 16, 48), 200);
    EXPECT_EQ(wetness(wet, 48, 16), 0);
    // 0.13 m on a 2 m wall is about 4 texels of 64.
    EXPECT_GT(wetness(wet, 18, 48), 0);
    EXPECT_EQ(wetness(wet, 23, 48), 0);

    // Deactivating drops the mask and also takes it off the material, so the renderer keeps no
    // stale texture.
    mask->deactivate();
    EXPECT_FALSE(mask->wetMask());
    EXPECT_FALSE(
        wall.getComponent<engine::MeshRenderer>()->sharedMaterial()->getTexture("_WetTex"));
}

}  // namespace
}  // namespace paint::test
