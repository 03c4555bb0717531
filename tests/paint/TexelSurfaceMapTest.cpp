/*
 * Tests the map from texels to surface points from three sides: which texels a triangle covers and
 * where their points lie, which points a sphere query reports, and how the cache shares finished
 * maps. The coverage tests use small meshes with a known relation between UV and position, so a
 * texel's expected point can be worked out by hand. The query test checks the indexed search
 * against a plain loop over points() on random spheres. The cache test releases, grows and forgets
 * meshes in a fixed order, because the cache's entries follow the state of the mesh they were
 * built from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "TexelSurfaceMapFixture.h"
#include "engine/services/LogCapture.h"
#include "paint/TexelSurfaceMap.h"
#include "paint/TexelSurfaceMapCache.h"

namespace paint::test {
namespace {

// Serves both as a texture coordinate and as a query's centre or radius. Every ordered comparison
// with it is false, so a test such as "radius < 0" does not catch it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Surface points of one texel, in any order.
std::vector<Vec3> pointsOf(const TexelSurfaceMap& map, int x, int y) {
    std::vector<Vec3> out;
    // Texels are numbered row by row: (3, 5) in a map 8 wide is 5 * 8 + 3 = 43.
    const auto texel = static_cast<std::uint32_t>(y * map.width() + x);
    for (const auto& e : map.points()) {
        if (e.texel == texel)
            out.push_back(e.point);
    }
    return out;
}

// Counts texels, not surplus points: a texel with four points adds one.
int texelsWithMoreThanOnePoint(const TexelSurfaceMap& map) {
    int n = 0;
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            n += map.pointsAt(x, y) > 1 ? 1 : 0;
    return n;
}

// A mesh of loose triangles given by UVs; each position is (u, v, 0).
std::shared_ptr<Mesh> flatTriangles(const std::vector<Vec2>& uvs) {
    auto mesh = std::make_shared<Mesh>();
    for (const Vec2& uv : uvs) {
        // The index is read before the position is added, so it names the vertex about to be
        // pushed. Triangles share no vertices, even where their UVs are equal.
        mesh->indices.push_back(static_cast<std::uint32_t>(mesh->positions.size()));
        mesh->positions.push_back(Vec3{uv, 0.0f});
        mesh->normals.push_back(Vec3{0, 0, 1});
        mesh->uvs.push_back(uv);
    }
    return mesh;
}

TEST(TexelSurfaceMapCoverage, QuadCoversExactlyItsTexelsOnceWithInterpolatedPoints) {
    // On 16 texels the quad runs from 4.0 to 12.0 each way, so it holds the centres 4.5 to 11.5: 8
    // x 8 = 64 texels. Its outer edges fall between centres, which leaves no ties there; the
    // diagonal between its triangles is where a texel could be counted twice.
    const auto mesh = quadMesh(Vec2{0.25f}, Vec2{0.75f});
    const auto map = TexelSurfaceMap::build(*mesh, 16, 16);
    EXPECT_EQ(map->coveredTexelCount(), 64u);
    EXPECT_EQ(map->pointCount(), 64u);
    EXPECT_FALSE(map->hasSharedTexels());
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool inQuad = x >= 4 && x <= 11 && y >= 4 && y <= 11;
            // Must be an ASSERT: with no point in the texel, the at(0) below would throw instead
            // of reporting which texel failed.
            ASSERT_EQ(map->pointsAt(x, y), inQuad ? 1 : 0) << x << "," << y;
            if (!inQuad)
                continue;
            // The quad spans -0.5..0.5 over u, v = 0.25..0.75: position = 2 * uv - 1.
            const Vec3 expected{2.0f * (x + 0.5f) / 16.0f - 1.0f, 2.0f * (y + 0.5f) / 16.0f - 1.0f,
                                0.0f};
            // For x = 4 the expected position is 2 * 4.5 / 16 - 1 = -0.4375, half a texel in from
            // the quad's edge at -0.5.
            const Vec3 p = pointsOf(*map, x, y).at(0);
            EXPECT_NEAR(p.x, expected.x, 1e-5f);
            EXPECT_NEAR(p.y, expected.y, 1e-5f);
            EXPECT_NEAR(p.z, 0.0f, 1e-6f);
        }
    }
}

// Signed distance (in texels) of p from the line a -> b, positive on the left.
float sideOf(const Vec2& a, const Vec2& b, const Vec2& p) {
    // The cross product of the edge and the offset to p, divided by the edge's length. For a = (0,
    // 0), b = (4, 0), p = (1, 2) it is 4 * 2 / 4 = 2. The points a and b must differ, or the
    // length is zero.
    const Vec2 d = b - a;
    return (d.x * (p.y - a.y) - d.y * (p.x - a.x)) / glm::length(d);
}

TEST(TexelSurfaceMapCoverage, FansOfEitherWindingCoverInsideTexelsOnceAndNothingOutside) {
    constexpr int kSize = 32;
    // Two fans around a vertex placed exactly on a texel centre, with rim vertices at odd
    // places; the second is wound the other way, as mirrored UVs are.
    std::vector<Vec2> uvs;
    // Stays counter-clockwise for the mirrored fan too, since sideOf() is positive on the left
    // only. Just the UVs handed to the map change their winding.
    std::vector<std::array<Vec2, 3>> triangles;  // in texel units, counter-clockwise
    auto addFan = [&](Vec2 centre, float scale, bool mirrored) {
        const std::vector<float> radii{5.3f, 6.1f, 4.2f, 7.0f, 5.7f, 6.6f, 4.9f};
        const std::size_t n = radii.size();
        for (std::size_t i = 0; i < n; ++i) {
            const float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(n) + 0.3f;
            // For the last i the angle is a full turn plus 0.3 and the radius wraps round to
            // radii[0], which closes the fan.
            const float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(n) + 0.3f;
            const Vec2 r0 = centre + scale * radii[i] * Vec2{std::cos(a0), std::sin(a0)};
            const Vec2 r1 = centre + scale * radii[(i + 1) % n] * Vec2{std::cos(a1), std::sin(a1)};
            triangles.push_back({centre, r0, r1});
            for (const Vec2& t : mirrored ? std::array<Vec2, 3>{centre, r1, r0}
                                          : std::array<Vec2, 3>{centre, r0, r1})
                uvs.push_back(t / static_cast<float>(kSize));
        }
    };
    // The longest radius is 7.0 texels here and 7.7 in the second fan, so on x the first ends by
    // 15.5 and the second starts after 15.8. They cannot overlap or wrap round the texture, so a
    // texel with two points must come from an edge or vertex shared within one fan.
    addFan(Vec2{8.5f, 8.5f}, 1.0f, false);
    addFan(Vec2{23.5f, 22.5f}, 1.1f, true);
    const auto map = TexelSurfaceMap::build(*flatTriangles(uvs), kSize, kSize);

    EXPECT_EQ(texelsWithMoreThanOnePoint(*map), 0);
    int checkedInside = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Vec2 c{x + 0.5f, y + 0.5f};
            bool clearlyInside = false;
            bool clearlyOutside = true;
            for (const auto& t : triangles) {
                // The least of the three side distances is positive only inside the triangle.
                // Centres within 1e-3 of an edge count as neither inside nor outside, as rounding
                // may put them on either side; for those the check above still demands at most one
                // point.
                const float m =
                    std::min({sideOf(t[0], t[1], c), sideOf(t[1], t[2], c), sideOf(t[2], t[0], c)});
                clearlyInside = clearlyInside || m > 1e-3f;
                clearlyOutside = clearlyOutside && m < -1e-3f;
            }
            if (clearlyInside) {
                ++checkedInside;
                EXPECT_EQ(map->pointsAt(x, y), 1) << x << "," << y;
                // Positions equal the UVs here, so the point is the texel centre.
                const Vec3 p = pointsOf(*map, x, y).at(0);
                EXPECT_NEAR(p.x * kSize, c.x, 1e-3f);
                EXPECT_NEAR(p.y * kSize, c.y, 1e-3f);
            } else if (clearlyOutside) {
                EXPECT_EQ(map->pointsAt(x, y), 0) << x << "," << y;
            }
        }
    }
    // The fans cover about 87 and 106 square texels, so 150 is a loose floor that shows the loop
    // did compare inside texels.
    EXPECT_GT(checkedInside, 150);
    // The centre vertices sit on texel centres shared by every triangle of their fan.
    EXPECT_EQ(map->pointsAt(8, 8), 1);
    EXPECT_EQ(map->pointsAt(23, 22), 1);
}

TEST(TexelSurfaceMapCoverage, BadTrianglesAreSkippedAndBadMeshesGiveEmptyMaps) {
    // Set up before any build, so that the message about the broken mesh further down is captured.
    engine::LogCapture log;
    struct Case {
        const char* name;
        std::vector<Vec2> uvs;
    };
    // The last case is a sound triangle that hits nothing: at 16 texels it spans 0.16 to 0.32,
    // short of the first centre at 0.5. The others are rejected for their coordinates.
    const std::vector<Case> skipped{
        {"collinear texture coordinates", {{0.1f, 0.1f}, {0.5f, 0.5f}, {0.9f, 0.9f}}},
        {"one repeated texture coordinate", {{0.4f, 0.4f}, {0.4f, 0.4f}, {0.4f, 0.4f}}},
        {"not a number", {{0.1f, 0.1f}, {kNaN, 0.9f}, {0.1f, 0.9f}}},
        {"infinite", {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.1f, std::numeric_limits<float>::infinity()}}},
        {"far beyond any tiling", {{0.0f, 0.0f}, {1e7f, 0.0f}, {0.0f, 1e7f}}},
        {"a footprint repeating the texture too often",
         {{0.0f, 0.0f}, {40.0f, 0.0f}, {0.0f, 40.0f}}},
        {"between texel centres", {{0.01f, 0.01f}, {0.02f, 0.01f}, {0.01f, 0.02f}}},
    };
    for (const auto& c : skipped) {
        const auto map = TexelSurfaceMap::build(*flatTriangles(c.uvs), 16, 16);
        EXPECT_TRUE(map->empty()) << c.name;
        EXPECT_EQ(map->coveredTexelCount(), 0u) << c.name;
        int hits = 0;
        // The sphere reaches well past the unit square, so any point that had slipped in would be
        // hit. It also shows that a map without points can be queried.
        map->forEachInSphere(Vec3{0.5f, 0.5f, 0.0f}, 10.0f, [&](std::uint32_t, float) { ++hits; });
        EXPECT_EQ(hits, 0) << c.name;
    }

    // A triangle flat in space but not in UV space maps all its texels to one point.
    auto sliver = flatTriangles({{0.1f, 0.1f}, {0.9f, 0.1f}, {0.1f, 0.9f}});
    // Only the positions collapse; the UVs still span a triangle with legs of 12.8 texels, about
    // 82 texel areas, hence the floor of 50 below.
    for (Vec3& p : sliver->positions)
        p = Vec3{2.0f, 3.0f, 4.0f};
    const auto flat = TexelSurfaceMap::build(*sliver, 16, 16);
    EXPECT_GT(flat->coveredTexelCount(), 50u);
    for (const auto& e : flat->points())
        EXPECT_NEAR(glm::length(e.point - Vec3{2.0f, 3.0f, 4.0f}), 0.0f, 1e-5f);
    int near = 0;
    // All points coincide, so they have no extent on any axis to divide into cells. A tiny sphere
    // around the spot must still report each of them.
    flat->forEachInSphere(Vec3{2.0f, 3.0f, 4.0f}, 0.01f, [&](std::uint32_t, float) { ++near; });
    EXPECT_EQ(static_cast<std::size_t>(near), flat->pointCount());

    auto broken = quadMesh();
    broken->indices.push_back(99);  // out of range, and no longer a multiple of three
    // The whole mesh is refused, not just its bad tail: the quad's own triangles would map well by
    // themselves.
    EXPECT_TRUE(TexelSurfaceMap::build(*broken, 16, 16)->empty());
    EXPECT_TRUE(log.contains("cannot be mapped"));
    // A size of zero or less on either axis gives an empty map, not a null pointer.
    EXPECT_TRUE(TexelSurfaceMap::build(*quadMesh(), 0, 16)->empty());
    EXPECT_TRUE(TexelSurfaceMap::build(*quadMesh(), 16, -3)->empty());
    EXPECT_EQ(TexelSurfaceMap::build(Mesh{}, 16, 16)->pointCount(), 0u);
}

TEST(TexelSurfaceMapCoverage, CoordinatesOutsideTheTextureWrapAround) {
    const auto reference =
        TexelSurfaceMap::build(*quadMesh({0.25f, 0.25f}, {0.75f, 0.75f}), 16, 16);
    struct Case {
        const char* name;
        Vec2 uvMin, uvMax;
    };
    // Each range is the reference moved by whole textures: 1.25 - 1, -0.75 + 1, 7.25 - 7 and -2.75
    // + 3 all come to 0.25. Negative coordinates must therefore wrap downwards, not towards zero.
    for (const Case& c : {Case{"one texture up and right", {1.25f, 1.25f}, {1.75f, 1.75f}},
                          Case{"one texture down and left", {-0.75f, -0.75f}, {-0.25f, -0.25f}},
                          Case{"far out", {7.25f, -2.75f}, {7.75f, -2.25f}}}) {
        const auto map = TexelSurfaceMap::build(*quadMesh(c.uvMin, c.uvMax), 16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(map->pointsAt(x, y), reference->pointsAt(x, y)) << c.name;
    }

    // Straddling the right edge: the quad's left part lands on the texture's right columns.
    const auto across = TexelSurfaceMap::build(*quadMesh({0.75f, 0.25f}, {1.25f, 0.75f}), 16, 16);
    EXPECT_EQ(across->coveredTexelCount(), 64u);
    // Before wrapping the quad covers columns 12 to 19; 16 to 19 come back as 0 to 3. Row 8 lies
    // within its rows 4 to 11.
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(across->pointsAt(x, 8), (x >= 12 || x <= 3) ? 1 : 0) << x;
    const Vec3 leftEdge = pointsOf(*across, 12, 8).at(0);  // first texel from the quad's left
    // The quad is 1 unit wide over 8 texels, so the first centre lies 0.5 / 8 = 1/16 in from its
    // left edge.
    EXPECT_NEAR(leftEdge.x, -0.5f + 1.0f / 16.0f, 1e-5f);

    // A quad repeating the texture twice each way shows every texel four times.
    const auto tiled = TexelSurfaceMap::build(*quadMesh({0.0f, 0.0f}, {2.0f, 2.0f}), 8, 8);
    EXPECT_EQ(tiled->coveredTexelCount(), 64u);
    // Two repeats of 8 texels each way give 16 x 16 = 256 points on 64 texels, four to each.
    EXPECT_EQ(tiled->pointCount(), 256u);
    EXPECT_TRUE(tiled->hasSharedTexels());
    EXPECT_EQ(tiled->pointsAt(3, 5), 4);
    // As a flat index this would be 8, which is texel (0, 1), so x and y have to be checked
    // separately.
    EXPECT_EQ(tiled->pointsAt(8, 0), 0);  // outside the texture
}

struct Found {
    std::uint32_t texel;
    float distance;
    // Orders by texel first, so the two result lists line up whatever order the grid visits its
    // cells in.
    bool operator<(const Found& o) const {
        return texel != o.texel ? texel < o.texel : distance < o.distance;
    }
};

TEST(TexelSurfaceMapQuery, SphereQueriesMatchAPassOverEveryPoint) {
    const auto map = TexelSurfaceMap::build(*boxMesh(1.0f), 96, 64);
    // One point per texel makes the sorted order unique, so small rounding differences in distance
    // cannot pair up different points below.
    ASSERT_EQ(map->coveredTexelCount(), map->pointCount());
    // With just a few cells the query would have little to skip and the comparison would prove
    // little about the index.
    EXPECT_GT(map->gridCells().x * map->gridCells().y * map->gridCells().z, 8);

    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> coord(-0.8f, 0.8f);
    std::uniform_real_distribution<float> radius(0.0f, 0.4f);
    std::uniform_real_distribution<float> scaleOf(0.3f, 3.0f);
    int nonEmpty = 0;
    for (int q = 0; q < 300; ++q) {
        const Vec3 centre{coord(rng), coord(rng), coord(rng)};
        const float r = radius(rng);
        Vec3 scale{1.0f};
        // Odd queries use an uneven scale with a mirrored y axis; distances must come out as if
        // the scale were positive.
        if (q % 2 == 1)
            scale = Vec3{scaleOf(rng), -scaleOf(rng), scaleOf(rng)};

        std::vector<Found> indexed;
        map->forEachInSphere(centre, r, scale, [&](std::uint32_t t, float d) {
            indexed.push_back({t, d});
        });
        std::vector<Found> brute;
        for (const auto& e : map->points()) {
            // The offset is scaled before it is measured, while the centre is not: an offset of
            // 0.1 along an axis scaled by 2 counts as 0.2 against the radius.
            const float d = glm::length((e.point - centre) * glm::abs(scale));
            if (d <= r)
                brute.push_back({e.texel, d});
        }
        std::sort(indexed.begin(), indexed.end());
        std::sort(brute.begin(), brute.end());
        ASSERT_EQ(indexed.size(), brute.size()) << "query " << q;
        for (std::size_t i = 0; i < brute.size(); ++i) {
            ASSERT_EQ(indexed[i].texel, brute[i].texel) << "query " << q;
            ASSERT_NEAR(indexed[i].distance, brute[i].distance, 1e-5f) << "query " << q;
        }
        nonEmpty += brute.empty() ? 0 : 1;
    }
    EXPECT_GT(nonEmpty, 50);  // the table exercised real hits, not only misses

    // Queries that cannot be measured report nothing.
    int hits = 0;
    auto count = [&](std::uint32_t, float) { ++hits; };
    map->forEachInSphere(Vec3{0.5f, 0, 0}, -1.0f, count);
    map->forEachInSphere(Vec3{0.5f, 0, 0}, kNaN, count);
    map->forEachInSphere(Vec3{kNaN, 0, 0}, 0.2f, count);
    // A scale of zero on one axis is treated as unmeasurable, even though the other two axes are
    // fine.
    map->forEachInSphere(Vec3{0.5f, 0, 0}, 0.2f, Vec3{1, 0, 1}, count);
    // This query is well formed; its centre simply lies far away from every point.
    map->forEachInSphere(Vec3{5.0f, 0, 0}, 0.2f, count);
    EXPECT_EQ(hits, 0);
}

TEST(TexelSurfaceMapCache, SharesMapsPerMeshAndSizeAndDropsThemWithTheMesh) {
    TexelSurfaceMapCache cache;
    std::shared_ptr<const Mesh> box = boxMesh();
    const auto a = cache.get(box, 32, 32);
    // Compares pointers: the second call has to hand back the same map, not an equal one.
    EXPECT_EQ(cache.get(box, 32, 32), a);
    const auto other = cache.get(box, 64, 32);
    EXPECT_NE(other, a);
    EXPECT_EQ(other->width(), 64);
    EXPECT_EQ(cache.size(), 2u);

    // A map outlives its cache entry for whoever still holds it.
    std::weak_ptr<const TexelSurfaceMap> watch = a;
    // Gives up the last owner of the mesh. The cache does not keep the mesh alive, so trim() can
    // tell that both its maps are obsolete.
    box.reset();
    cache.trim();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(a->coveredTexelCount(),
              TexelSurfaceMap::build(*boxMesh(), 32, 32)->coveredTexelCount());

    // A mesh that grew is mapped anew; forget() drops a mesh's maps on request.
    auto quad = std::make_shared<Mesh>(*quadMesh({0.0f, 0.0f}, {0.5f, 1.0f}));
    // A const view of the same mesh, so the test can go on changing through quad what the cache is
    // handed as const.
    std::shared_ptr<const Mesh> quadView = quad;
    const auto halfMap = cache.get(quadView, 16, 16);
    EXPECT_EQ(halfMap->coveredTexelCount(), 128u);
    addQuad(*quad, Vec3{2, 0, 0}, Vec3{0.5f, 0, 0}, Vec3{0, 0.5f, 0}, {0.5f, 0.0f}, {1.0f, 1.0f});
    // The second quad fills the other half, 128 + 128 = 256 texels. Mesh pointer and size are
    // those of the earlier call, so the cache has to notice the changed mesh itself.
    EXPECT_EQ(cache.get(quadView, 16, 16)->coveredTexelCount(), 256u);
    // The mesh is still alive here, so this is a drop on request rather than the clean-up that
    // trim() does.
    cache.forget(quad.get());
    EXPECT_EQ(cache.size(), 0u);

    // A missing mesh yields an empty map that can be used without a null check.
    EXPECT_TRUE(cache.get(nullptr, 16, 16)->empty());
}

}  // namespace
}  // namespace paint::test
