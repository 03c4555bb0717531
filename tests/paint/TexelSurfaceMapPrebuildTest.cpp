// A washable's texel surface map is built on the worker pool when its mask comes to life, so
// the first paint on it costs what every later one does; a paint that comes before the build
// is done waits for it or builds it itself, and the map is built once either way. What is
// painted is what painting with a map built on the spot gives.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "SpherePainterFixture.h"
#include "engine/render/MeshFilter.h"
#include "paint/TexelSurfaceMapCache.h"

namespace paint::test {
namespace {

void expectSameMap(const TexelSurfaceMap& got, const TexelSurfaceMap& expected) {
    ASSERT_EQ(got.pointCount(), expected.pointCount());
    EXPECT_EQ(got.coveredTexelCount(), expected.coveredTexelCount());
    EXPECT_EQ(got.gridCells(), expected.gridCells());
    for (std::size_t i = 0; i < expected.pointCount(); ++i) {
        ASSERT_EQ(got.points()[i].texel, expected.points()[i].texel) << "point " << i;
        ASSERT_EQ(got.points()[i].point, expected.points()[i].point) << "point " << i;
    }
}

TexelSurfaceMapCache& cacheOf(PainterScene& scene) {
    return scene.rt->system<TexelSurfaceMapCache>();
}

// A stroke across the front face and over the edge onto the top.
void stroke(SpherePainter& painter, engine::SceneObject& object) {
    for (int i = 0; i < 12; ++i)
        painter.paintAt(object,
                        Vec3{-0.4f + 0.07f * static_cast<float>(i), 0.3f + 0.02f * i, 0.5f});
}

TEST(TexelSurfaceMapPrebuild, AMaskThatComesToLifeHasItsMapBuiltAheadSoTheFirstPaintBuildsNothing) {
    PainterScene scene;
    Washable box = scene.box("Box", 64);  // activated at once, as a level start does
    TexelSurfaceMapCache& cache = cacheOf(scene);
    cache.waitForPrebuilds();
    EXPECT_EQ(cache.buildsAhead(), 1u);
    EXPECT_EQ(cache.size(), 1u);

    SpherePainter& painter = scene.painter(0.15f);
    EXPECT_GT(painter.paintAt(*box.object, Vec3{0, 0, 0.5f}), 0);
    EXPECT_EQ(cache.buildsOnRequest(), 0u);
    expectSameMap(*cache.get(box.mesh, 64, 64), *box.surface);
    EXPECT_EQ(cache.buildsOnRequest(), 0u);
    EXPECT_EQ(cache.buildsAhead(), 1u);
}

TEST(TexelSurfaceMapPrebuild, WhatThePrebuiltMapPaintsIsWhatAMapBuiltAtTheFirstPaintPaints) {
    PainterScene ahead;
    Washable a = ahead.box("Box", 96);
    cacheOf(ahead).waitForPrebuilds();

    PainterScene lazy;
    Washable b = lazy.box("Box", 96);
    cacheOf(lazy).waitForPrebuilds();
    cacheOf(lazy).clear();  // as before: nothing until the first paint builds it

    stroke(ahead.painter(0.12f, 0.6f, 0.5f), *a.object);
    stroke(lazy.painter(0.12f, 0.6f, 0.5f), *b.object);
    EXPECT_EQ(cacheOf(ahead).buildsOnRequest(), 0u);
    EXPECT_EQ(cacheOf(lazy).buildsOnRequest(), 1u);
    EXPECT_TRUE(a.texture().data() == b.texture().data());
    EXPECT_EQ(a.texture().changedRegion(), b.texture().changedRegion());
    // And the stroke did reach paint.
    EXPECT_FALSE(a.texture().data() == solidTexture(96, 96, 255, 255, 255, 255)->data());
}

TEST(TexelSurfaceMapPrebuild, APaintBeforeTheBuildIsDoneWaitsForItOrBuildsItAndItIsBuiltOnce) {
    PainterScene scene;
    std::vector<Washable> boxes;
    for (int i = 0; i < 12; ++i)
        boxes.push_back(scene.box("Box" + std::to_string(i), 160));
    SpherePainter& painter = scene.painter(0.2f);
    // At once, while the workers are still at it.
    for (const Washable& box : boxes)
        EXPECT_GT(painter.paintAt(*box.object, Vec3{0, 0, 0.5f}), 0);
    TexelSurfaceMapCache& cache = cacheOf(scene);
    cache.waitForPrebuilds();
    EXPECT_EQ(cache.buildsOnRequest() + cache.buildsAhead(), boxes.size());
    for (const Washable& box : boxes) {
        expectSameMap(*cache.get(box.mesh, 160, 160), *box.surface);
        for (const ExpectedTexel& e : referencePaint(box, painter, Vec3{0, 0, 0.5f})) {
            if (std::abs(e.distance - painter.radius) > 1e-3f) {
                ASSERT_EQ(box.alpha(e.texel), e.alpha) << "texel " << e.texel;
            }
        }
    }
    EXPECT_EQ(cache.buildsOnRequest() + cache.buildsAhead(), boxes.size());
}

TEST(TexelSurfaceMapPrebuild, ARequestedMapIsPrebuiltOnceAndAMeshThatChangedIsMappedAnew) {
    TexelSurfaceMapCache cache;
    auto quad = std::make_shared<Mesh>(*quadMesh({0.0f, 0.0f}, {0.5f, 1.0f}));
    std::shared_ptr<const Mesh> view = quad;
    cache.prebuild(view, 16, 16);
    cache.prebuild(view, 16, 16);  // held already: nothing more
    cache.prebuild(nullptr, 16, 16);
    // The worker maps the mesh as it was asked for, whatever happens to it meanwhile.
    addQuad(*quad, Vec3{2, 0, 0}, Vec3{0.5f, 0, 0}, Vec3{0, 0.5f, 0}, {0.5f, 0.0f}, {1.0f, 1.0f});
    cache.waitForPrebuilds();
    EXPECT_EQ(cache.buildsAhead(), 1u);
    EXPECT_EQ(cache.size(), 1u);
    // The mesh grew, so the prebuilt map is not its map any more.
    EXPECT_EQ(cache.get(view, 16, 16)->coveredTexelCount(), 256u);
    EXPECT_EQ(cache.buildsOnRequest(), 1u);

    // A map the cache holds is not built again ahead.
    cache.prebuild(view, 16, 16);
    cache.waitForPrebuilds();
    EXPECT_EQ(cache.buildsAhead(), 1u);
    // Another size is another map.
    cache.prebuild(view, 32, 16);
    cache.waitForPrebuilds();
    EXPECT_EQ(cache.buildsAhead(), 2u);
    EXPECT_EQ(cache.get(view, 32, 16)->width(), 32);
    EXPECT_EQ(cache.buildsOnRequest(), 1u);
}

}  // namespace
}  // namespace paint::test
