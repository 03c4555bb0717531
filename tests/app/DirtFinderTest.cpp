// The scripted player's choice of dirt to aim at: the grid walk picks exactly the point a pass
// over every point picks (nearest dirty point in world space, not in an avoided circle, the
// first listed on a tie), over meshes, transforms, dirt patterns and query points; and it reads
// only the dirt around its answer.

#include "app/play/DirtFinder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"
#include "paint/TexelSurfaceMap.h"
#include "tests/support/CaseName.h"

namespace app::test {
namespace {

using engine::Mat4;
using engine::Mesh;
using engine::Vec3;

constexpr int kSide = 128;

std::shared_ptr<const paint::TexelSurfaceMap> mapOf(const Mesh& mesh, int side = kSide) {
    return paint::TexelSurfaceMap::build(mesh, side, side);
}

// A mask whose alpha is dirty (255) in a share of round blobs and clean (0) elsewhere, with
// a few texels at the threshold's edges (127, 128).
std::vector<std::uint8_t> blobs(int side, double dirtyShare, unsigned seed) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side * side) * 4, 255);
    if (dirtyShare >= 1.0)
        return rgba;
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> at(0, side - 1);
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(side * side), 0);
    const int blobsWanted = std::max(1, static_cast<int>(dirtyShare * 40.0));
    const int radius =
        std::max(1, static_cast<int>(side * std::sqrt(dirtyShare / blobsWanted) / 1.8));
    for (int b = 0; b < blobsWanted; ++b) {
        const int cx = at(rng);
        const int cy = at(rng);
        for (int y = std::max(0, cy - radius); y <= std::min(side - 1, cy + radius); ++y)
            for (int x = std::max(0, cx - radius); x <= std::min(side - 1, cx + radius); ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius)
                    alpha[static_cast<std::size_t>(y * side + x)] = 255;
    }
    for (int i = 0; i < 50; ++i)
        alpha[static_cast<std::size_t>(at(rng) * side + at(rng))] = i % 2 == 0 ? 127 : 128;
    for (std::size_t i = 0; i < alpha.size(); ++i)
        rgba[i * 4 + 3] = alpha[i];
    return rgba;
}

Mat4 placed(const Vec3& at, float yawDegrees, float pitchDegrees, const Vec3& scale) {
    Mat4 m = glm::translate(Mat4{1.0f}, at);
    m = glm::rotate(m, glm::radians(yawDegrees), Vec3{0, 1, 0});
    m = glm::rotate(m, glm::radians(pitchDegrees), Vec3{1, 0, 0});
    return glm::scale(m, scale);
}

struct Case {
    std::string label;
    std::shared_ptr<Mesh> mesh;
    Mat4 toWorld;
    double dirtyShare;
    float avoidRadius = 0.35f;  // the player's, or a share of a small object's size
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.label;
}

std::vector<Case> cases() {
    auto box = std::make_shared<Mesh>(engine::MeshPrimitives::box(Vec3{1.0f, 0.6f, 2.0f}));
    auto sphere = std::make_shared<Mesh>(engine::MeshPrimitives::sphere(0.5f, 24, 16));
    auto plane = std::make_shared<Mesh>(engine::MeshPrimitives::plane(engine::Vec2{3.0f}, 4));
    auto cylinder = std::make_shared<Mesh>(engine::MeshPrimitives::cylinder(0.3f, 1.5f, 16));
    // A parent scaled along x with a child turned under it: the matrix shears.
    const Mat4 sheared = glm::scale(Mat4{1.0f}, Vec3{2.5f, 1.0f, 0.7f}) *
                         placed(Vec3{0.5f, 0.2f, 0.0f}, 35.0f, 20.0f, Vec3{1.0f});
    return {
        {"box in place, all dirty", box, Mat4{1.0f}, 1.0},
        {"box moved and turned, half dirty", box, placed({3, 1, -4}, 70, 10, Vec3{1}), 0.5},
        {"box scaled per axis, few spots", box, placed({-2, 0, 5}, 200, 0, {4, 0.5f, 1.5f}), 0.04},
        {"sphere mirrored, a third dirty", sphere, placed({1, 2, 3}, 15, -30, {-1, 1, 2}), 0.3},
        {"flat ground far out, spots", plane, placed({40, 0, -60}, 90, 0, {5, 1, 5}), 0.08},
        {"cylinder sheared by its parent", cylinder, sheared, 0.35},
        {"tiny scaled box", box, placed({0.3f, 0.1f, 0.2f}, 5, 5, Vec3{0.02f}), 0.6, 0.007f},
    };
}

class DirtFinderTest : public ::testing::TestWithParam<Case> {};

TEST_P(DirtFinderTest, TheGridWalkChoosesThePointAPassOverEveryPointChooses) {
    const Case& c = GetParam();
    const auto map = mapOf(*c.mesh);
    ASSERT_GT(map->pointCount(), 1000u);
    std::mt19937 rng(4242);
    int found = 0;
    int avoidedSome = 0;
    for (int q = 0; q < 160; ++q) {
        SCOPED_TRACE("query " + std::to_string(q));
        const auto texels = blobs(kSide, c.dirtyShare, static_cast<unsigned>(q / 40));
        DirtFinder::Query query;
        query.map = map.get();
        query.texels = &texels;
        query.localToWorld = c.toWorld;
        // On the surface (as after the first choice), just off it, or metres away (the jet
        // before the first choice on an object).
        const Vec3 surface =
            Vec3(c.toWorld *
                 engine::Vec4(
                     map->points()[(static_cast<std::size_t>(q) * 7919) % map->pointCount()].point,
                     1.0f));
        std::uniform_real_distribution<float> off(-1.0f, 1.0f);
        const Vec3 jitter{off(rng), off(rng), off(rng)};
        const float away = q % 3 == 0 ? 0.0f : (q % 3 == 1 ? 0.05f : 4.0f);
        query.near = surface + jitter * away;
        // Spots given up on lie where the player aimed: around the point it would choose.
        query.avoidRadius = c.avoidRadius;
        const float r = c.avoidRadius;
        const auto unavoided = DirtFinder::nearestByEveryPoint(query);
        if (unavoided && q % 4 == 1) {
            query.avoided.push_back(*unavoided);
        } else if (unavoided && q % 4 == 2) {
            query.avoided = {*unavoided + Vec3{0.5f * r, 0, 0}, *unavoided + Vec3{0, 1.5f * r, 0},
                             *unavoided + Vec3{0, 0, -1.2f * r}};
        }

        DirtFinder::Effort walked;
        DirtFinder::Effort every;
        const auto expected = DirtFinder::nearestByEveryPoint(query, &every);
        const auto chosen = DirtFinder::nearest(query, &walked);
        ASSERT_EQ(chosen.has_value(), expected.has_value());
        if (expected) {
            // The very same point, to the bit.
            EXPECT_EQ(chosen->x, expected->x);
            EXPECT_EQ(chosen->y, expected->y);
            EXPECT_EQ(chosen->z, expected->z);
            ++found;
        }
        EXPECT_EQ(every.pointsRead, map->pointCount());
        EXPECT_LE(walked.pointsRead, every.pointsRead);
        if (!query.avoided.empty())
            avoidedSome += expected != unavoided ? 1 : 0;
    }
    EXPECT_GT(found, 150);
    EXPECT_GT(avoidedSome, 60);  // of the 80 queries with avoided spots
}

INSTANTIATE_TEST_SUITE_P(Objects, DirtFinderTest, ::testing::ValuesIn(cases()),
                         engine::test::NameFromField<&Case::label>{});

// A query with several points at the very same distance: the first one the map lists wins.
TEST(DirtFinderTies, OfPointsAtTheSameDistanceTheFirstListedIsChosen) {
    // A plane of 64 x 64 texels and a query straight above its middle, which four texel
    // centres surround at the same distance.
    Mesh mesh = engine::MeshPrimitives::plane(engine::Vec2{1.0f}, 1);
    const auto map = mapOf(mesh, 64);
    std::vector<std::uint8_t> texels(64 * 64 * 4, 255);
    DirtFinder::Query query;
    query.map = map.get();
    query.texels = &texels;
    query.near = Vec3{0.0f, 0.7f, 0.0f};
    int tied = 0;
    const auto expected = DirtFinder::nearestByEveryPoint(query);
    ASSERT_TRUE(expected);
    const float best = glm::length(*expected - query.near);
    for (const auto& p : map->points())
        tied += glm::length(p.point - query.near) == best ? 1 : 0;
    ASSERT_GE(tied, 2) << "the query is not a tie";
    const auto chosen = DirtFinder::nearest(query);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, *expected);
}

TEST(DirtFinderEffort, OnASurfaceFullOfDirtItReadsOnlyTheCellsAroundTheAnswer) {
    const Mesh box = engine::MeshPrimitives::box(Vec3{1.0f});
    const auto map = mapOf(box, 256);
    const std::vector<std::uint8_t> dirty(256 * 256 * 4, 255);
    DirtFinder::Query query;
    query.map = map.get();
    query.texels = &dirty;
    query.localToWorld = placed({2, 0.5f, -1}, 30, 0, Vec3{1.2f});
    std::size_t mostRead = 0;
    for (std::size_t i = 0; i < map->pointCount(); i += 997) {
        query.near = Vec3(query.localToWorld * engine::Vec4(map->points()[i].point, 1.0f));
        DirtFinder::Effort effort;
        const auto chosen = DirtFinder::nearest(query, &effort);
        ASSERT_TRUE(chosen);
        EXPECT_LT(glm::length(*chosen - query.near), 1e-5f);
        mostRead = std::max(mostRead, effort.pointsRead);
    }
    // A cell holds a few dozen points: the walk reads a few cells, not the box's 65,536 points.
    EXPECT_LT(mostRead, map->pointCount() / 100) << mostRead;

    // From the jet, a couple of metres off the box, it still reads a small share of the points.
    query.near = Vec3(query.localToWorld * engine::Vec4(0.1f, 0.2f, 2.5f, 1.0f));
    DirtFinder::Effort fromAfar;
    ASSERT_TRUE(DirtFinder::nearest(query, &fromAfar));
    EXPECT_LT(fromAfar.pointsRead, map->pointCount() / 10) << fromAfar.pointsRead;
}

TEST(DirtFinderEffort, WithoutDirtLeftThereIsNothingToAimAt) {
    const Mesh box = engine::MeshPrimitives::box(Vec3{1.0f});
    const auto map = mapOf(box, 64);
    std::vector<std::uint8_t> clean(64 * 64 * 4, 255);
    for (std::size_t i = 3; i < clean.size(); i += 4)
        clean[i] = DirtFinder::kDirtyAlpha - 1;
    DirtFinder::Query query;
    query.map = map.get();
    query.texels = &clean;
    EXPECT_FALSE(DirtFinder::nearest(query));
    // Every dirty point avoided: nothing either.
    std::vector<std::uint8_t> dirty(64 * 64 * 4, 255);
    query.texels = &dirty;
    query.avoided = {Vec3{0.0f}};
    query.avoidRadius = 2.0f;
    EXPECT_FALSE(DirtFinder::nearest(query));
    // A mask smaller than the map: the texels it lacks count as clean.
    const std::vector<std::uint8_t> shorter(16 * 4, 255);
    query.texels = &shorter;
    query.avoided.clear();
    EXPECT_EQ(DirtFinder::nearest(query), DirtFinder::nearestByEveryPoint(query));
}

}  // namespace
}  // namespace app::test
