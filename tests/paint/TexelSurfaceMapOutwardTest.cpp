// The outward walk over the texel surface map's grid, against the points themselves: every
// point is handed over once, each cell's and each ring's distance is a true lower bound, rings
// come in order, and the walk stops when asked.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <vector>

#include "TexelSurfaceMapFixture.h"
#include "engine/render/MeshPrimitives.h"
#include "paint/TexelSurfaceMap.h"

namespace paint::test {
namespace {

using Point = TexelSurfaceMap::SurfaceTexel;

float scaledDistance(const Vec3& p, const Vec3& centre, const Vec3& scale) {
    return glm::length((p - centre) * glm::abs(scale));
}

TEST(TexelSurfaceMapOutward, HandsOverEveryPointOnceWithDistancesNoPointIsNearerThan) {
    const auto sphere = std::make_shared<Mesh>(engine::MeshPrimitives::sphere(0.8f, 20, 12));
    const auto box = boxMesh(1.3f);
    std::mt19937 rng(77);
    std::uniform_real_distribution<float> coord(-2.5f, 2.5f);
    std::uniform_real_distribution<float> scaleOf(0.2f, 4.0f);
    for (const auto& mesh : {sphere, box}) {
        const auto map = TexelSurfaceMap::build(*mesh, 80, 48);
        ASSERT_GT(map->pointCount(), 1000u);
        const glm::ivec3 cells = map->gridCells();
        ASSERT_GT(cells.x * cells.y * cells.z, 27);
        const Point* first = map->points().data();
        for (int q = 0; q < 120; ++q) {
            SCOPED_TRACE(q);
            // Inside, on and well outside the mesh; plain, scaled per axis, one axis unmeasured.
            const Vec3 centre = q % 3 == 0 ? map->points()[static_cast<std::size_t>(q) * 7].point
                                           : Vec3{coord(rng), coord(rng), coord(rng)};
            Vec3 scale{1.0f};
            if (q % 4 == 1)
                scale = Vec3{scaleOf(rng), -scaleOf(rng), scaleOf(rng)};
            if (q % 4 == 3)
                scale = Vec3{scaleOf(rng), 0.0f, scaleOf(rng)};

            std::vector<int> seen(map->pointCount(), 0);
            std::vector<float> ringNear;
            std::vector<std::size_t> ringOf(map->pointCount(), 0);
            map->forEachCellOutward(
                centre, scale,
                [&](float near) {
                    ringNear.push_back(near);
                    return true;
                },
                [&](const Point* begin, const Point* end, float near) {
                    for (const Point* p = begin; p != end; ++p) {
                        const auto i = static_cast<std::size_t>(p - first);
                        ++seen[i];
                        ringOf[i] = ringNear.size() - 1;
                        EXPECT_LE(near, scaledDistance(p->point, centre, scale) + 1e-5f);
                    }
                });
            for (std::size_t i = 0; i < seen.size(); ++i)
                ASSERT_EQ(seen[i], 1) << "point " << i;
            // A ring's distance holds for its own points and every later ring's.
            std::vector<float> nearestFrom(ringNear.size() + 1, std::numeric_limits<float>::max());
            for (std::size_t i = 0; i < seen.size(); ++i) {
                const float d = scaledDistance(map->points()[i].point, centre, scale);
                nearestFrom[ringOf[i]] = std::min(nearestFrom[ringOf[i]], d);
            }
            for (std::size_t k = ringNear.size(); k-- > 0;) {
                nearestFrom[k] = std::min(nearestFrom[k], nearestFrom[k + 1]);
                EXPECT_LE(ringNear[k], nearestFrom[k] + 1e-5f) << "ring " << k;
            }
            // The bounds are worth having: outside the near rings they grow (where every axis
            // is measured).
            if (q % 4 != 3) {
                EXPECT_GT(ringNear.back(), ringNear.front());
            }
        }
    }
}

TEST(TexelSurfaceMapOutward, TheNearRingsComeFirstAndTheWalkStopsWhenAsked) {
    const auto map = TexelSurfaceMap::build(*boxMesh(1.0f), 128, 128);
    const Vec3 centre = map->points()[5000].point;
    int rings = 0;
    std::size_t handed = 0;
    bool nearestSeenFirstRing = false;
    map->forEachCellOutward(
        centre, Vec3{1.0f}, [&](float) { return ++rings <= 2; },
        [&](const Point* begin, const Point* end, float) {
            handed += static_cast<std::size_t>(end - begin);
            for (const Point* p = begin; p != end; ++p)
                nearestSeenFirstRing = nearestSeenFirstRing || (rings == 1 && p->point == centre);
        });
    EXPECT_EQ(rings, 3);  // asked for the third ring and told to stop
    EXPECT_TRUE(nearestSeenFirstRing);
    EXPECT_GT(handed, 0u);
    EXPECT_LT(handed, map->pointCount() / 20);

    // Centres that cannot be measured walk nowhere.
    int calls = 0;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    map->forEachCellOutward(
        Vec3{nan, 0, 0}, Vec3{1.0f}, [&](float) { return ++calls > 0; },
        [&](const Point*, const Point*, float) { ++calls; });
    map->forEachCellOutward(
        Vec3{0.0f}, Vec3{1.0f, nan, 1.0f}, [&](float) { return ++calls > 0; },
        [&](const Point*, const Point*, float) { ++calls; });
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace paint::test
