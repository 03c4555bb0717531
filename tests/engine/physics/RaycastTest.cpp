// Ray casts against boxes, spheres and capsules: what they hit, where, and what they skip.

#include <cmath>
#include <functional>
#include <limits>

#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/CaseName.h"

namespace engine::test {
namespace {

// Absolute, in metres for distances and points, and per component for vectors. It suits results
// within some tens of metres of the origin; the 5 km ray below uses a wider margin.
constexpr float kTolerance = 1e-3f;
constexpr std::uint32_t kAll = CollisionQuery::kAllLayers;

// Compares component by component, so a failure shows which axis is off. The checks are non-fatal,
// and the other axes are still reported.
void expectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

using RaycastTest = PhysicsScene;

TEST_F(RaycastTest, HitsWhatLiesOnTheRayWithinReachAndNothingElse) {
    box("wall", {0, 0, 10}, {2, 2, 2});  // front face at z = 9

    EXPECT_EQ(firstHit({0, 0, 0}), "wall");
    // The face spans x and y from -1 to 1, so 0.9 lands on it and 1.1 in the next line misses.
    EXPECT_EQ(firstHit({0.9f, -0.9f, 0}), "wall");  // near the corner, still on the face
    EXPECT_EQ(firstHit({1.1f, 0, 0}), "");          // passes beside it
    EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, -1}, 100.0f, kAll));  // points away
    // 8.9 and 9.1 bracket the face at z = 9, which pins the reach to the distance along the ray
    // and not to the box's centre at 10.
    EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 1}, 8.9f, kAll));     // falls short
    EXPECT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, 9.1f, kAll));
}

TEST_F(RaycastTest, ReportsTheNearestOfSeveralWhateverTheirOrder) {
    // The nearest collider is created second, between the other two. An answer that followed
    // creation order, first or last, would therefore fail the forward cast.
    box("far", {0, 0, 15});
    box("near", {0, 0, 5});
    sphere("middle", {0, 0, 10});

    auto hit = world().raycast({0, 0, 0}, {0, 0, 1}, 100.0f, kAll);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "near");
    // The default box is 1 m across, so its front face is at 5 - 0.5 = 4.5.
    EXPECT_NEAR(hit->distance, 4.5f, kTolerance);

    // From behind, the order reverses.
    hit = world().raycast({0, 0, 30}, {0, 0, -1}, 100.0f, kAll);
    ASSERT_TRUE(hit);
    // Seen from z = 30, the far box's back face at 15.5 is 14.5 m away, ahead of the sphere and
    // the near box.
    EXPECT_EQ(hit->collider->object().name(), "far");
}

TEST_F(RaycastTest, DirectionIsNormalisedSoDistancesAreInMetres) {
    box("wall", {0, 0, 10}, {2, 2, 2});
    // The direction has length 25. Were it used as it stands, the hit at z = 9 would come out as 9
    // / 25 = 0.36 instead of 9 m.
    auto hit = world().raycast({0, 0, 0}, {0, 0, 25}, 9.5f, kAll);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.0f, kTolerance);
    expectNear(hit->point, {0, 0, 9});
}

TEST_F(RaycastTest, RayStartingInsideAShapeDoesNotHitIt) {
    // The room spans -2 to 2 on each axis and the ray starts at its centre. Its far wall at z = 2
    // lies on the ray but must not be reported, so the first hit is the other box at z = 9.5.
    box("room", {0, 0, 0}, {4, 4, 4});
    box("beyond", {0, 0, 10});
    EXPECT_EQ(firstHit({0, 0, 0}), "beyond");
}

TEST_F(RaycastTest, RaycastDownIsUnlimitedAndSkipsIgnoreRaycast) {
    box("deep floor", {0, -5000, 0}, {10, 1, 10});  // top at y = -4999.5
    auto hit = world().raycastDown({0, 10, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "deep floor");
    // The distance is 10 + 4999.5. Floats near 5000 are about 0.0005 apart, so kTolerance would
    // leave room for barely two rounding steps; hence 0.01.
    EXPECT_NEAR(hit->distance, 5009.5f, 0.01f);
    expectNear(hit->normal, {0, 1, 0});

    // This box's top is at y = 0.5, between the ray's start and the deep floor. If its layer were
    // not skipped, it would be hit first, at 9.5 m.
    box("ignored", {0, 0, 0}, {10, 1, 10}, PhysicsWorld::kIgnoreRaycastLayer);
    hit = world().raycastDown({0, 10, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "deep floor");
    // An explicit unlimited ray with every layer does see it.
    hit = world().raycast({0, 10, 0}, {0, -1, 0}, PhysicsWorld::kUnlimited, kAll);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "ignored");
}

TEST_F(RaycastTest, InvalidQueriesFindNothing) {
    // The wall stands in the path of a plain +Z ray, so a miss in the table below comes from the
    // bad argument and not from an empty path.
    box("wall", {0, 0, 10});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        Vec3 origin;
        Vec3 direction;
        float distance;
    };
    // Each row spoils one argument of a query that would otherwise hit the wall. Keep it that way
    // when adding rows, or a failure no longer tells which check is missing.
    const Case cases[] = {
        {"zero direction", {0, 0, 0}, {0, 0, 0}, 100.0f},
        {"NaN direction", {0, 0, 0}, {nan, 0, 1}, 100.0f},
        {"infinite direction", {0, 0, 0}, {0, 0, inf}, 100.0f},
        {"NaN origin", {nan, 0, 0}, {0, 0, 1}, 100.0f},
        {"infinite origin", {0, 0, -inf}, {0, 0, 1}, 100.0f},
        {"zero distance", {0, 0, 0}, {0, 0, 1}, 0.0f},
        {"negative distance", {0, 0, 0}, {0, 0, 1}, -5.0f},
        {"NaN distance", {0, 0, 0}, {0, 0, 1}, nan},
    };
    for (const Case& c : cases) {
        // Adds the row's label to the failure message, since the expectation's own line is the
        // same for the whole table.
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(world().raycast(c.origin, c.direction, c.distance, kAll));
    }
    // The same world does answer a sound query.
    EXPECT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, 100.0f, kAll));
}

TEST_F(RaycastTest, EmptyWorldFindsNothing) {
    EXPECT_FALSE(world().raycastDown({0, 0, 0}));
    // Distance and mask are left to their defaults here, so this covers the short form of the call
    // as well.
    EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 1}));
}

// Where a ray meets each kind of shape.
struct SurfaceCase {
    // Used both in the printed parameter and to name the test, so the labels must differ from one
    // another: gtest rejects duplicate test names.
    const char* what;
    // Puts the shape into the running test's own world. It has to be a callback because the
    // parameters are made before the fixture that owns the world exists.
    std::function<void(PhysicsScene&)> build;
    Vec3 origin;
    Vec3 direction;
    // Expected metres from origin to point; in the table, direction is a unit vector, so point =
    // origin + direction * distance.
    float distance;
    Vec3 point;
    Vec3 normal;
};
// gtest finds this by argument-dependent lookup, so it must stay in the same namespace as
// SurfaceCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const SurfaceCase& c, std::ostream* os) {
    *os << c.what << ": hit " << c.distance << " m along the ray";
}

class SurfaceHitTest : public PhysicsScene, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(SurfaceHitTest, DistancePointAndNormal) {
    const SurfaceCase& c = GetParam();
    c.build(*this);
    auto hit = world().raycast(c.origin, c.direction, 100.0f, kAll);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, c.distance, kTolerance);
    expectNear(hit->point, c.point);
    expectNear(hit->normal, c.normal);
    EXPECT_NEAR(glm::length(hit->normal), 1.0f, kTolerance);
    // Boxes, spheres and capsules have no triangles or texture coordinates, so a hit on them must
    // carry -1 and (0, 0) in these fields.
    EXPECT_EQ(hit->triangleIndex, -1);
    EXPECT_EQ(hit->textureCoord, Vec2(0.0f));
}

// About 0.7071, the size of both components of a unit vector at 45 degrees.
const float kHalfRoot2 = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Shapes, SurfaceHitTest,
    ::testing::Values(
        SurfaceCase{"box front face",
                    [](PhysicsScene& s) {
                        // The ray is off centre on the face, so the expected point must carry the
                        // 0.3 and 0.2 through while the normal stays that of the flat face.
                        s.box("b", {0, 0, 10}, {2, 2, 2});
                    },
                    {0.3f, 0.2f, 0},
                    {0, 0, 1},
                    9.0f,
                    {0.3f, 0.2f, 9},
                    {0, 0, -1}},
        SurfaceCase{"box top face from above",
                    [](PhysicsScene& s) {
                        s.box("b", {0, 0, 10}, {2, 2, 2});
                    },
                    {0.5f, 10, 10.5f},
                    {0, -1, 0},
                    9.0f,
                    {0.5f, 1, 10.5f},
                    {0, 1, 0}},
        SurfaceCase{"box turned 45 degrees about Y",
                    [](PhysicsScene& s) {
                        // At x = 0.5 the turned face gives z = 10.5 - 1.4142 = 9.0858, whereas the
                        // unturned box would be hit at z = 9.
                        auto& b = s.box("b", {0, 0, 10}, {2, 2, 2});
                        b.transform().setEulerAngles({0, 45, 0});
                        // box() synced before the turn, so a second sync is needed to bring the
                        // new rotation into the physics world.
                        s.world().syncTransforms();
                    },
                    // The face whose outward normal is (+x, -z) lies at x - (z - 10) = sqrt 2.
                    {0.5f, 0, 0},
                    {0, 0, 1},
                    10.5f - std::sqrt(2.0f),
                    {0.5f, 0, 10.5f - std::sqrt(2.0f)},
                    {kHalfRoot2, 0, -kHalfRoot2}},
        SurfaceCase{"sphere head on",
                    [](PhysicsScene& s) {
                        s.sphere("s", {5, 0, 10}, 1.0f);
                    },
                    {5, 0, 0},
                    {0, 0, 1},
                    9.0f,
                    {5, 0, 9},
                    {0, 0, -1}},
        SurfaceCase{"sphere off centre",
                    [](PhysicsScene& s) {
                        // The ray passes 0.6 above the centre of a unit sphere, so it enters
                        // sqrt(1 - 0.36) = 0.8 before the centre, at z = 9.2. The normal is the
                        // hit point minus the centre.
                        s.sphere("s", {5, 0, 10}, 1.0f);
                    },
                    {5, 0.6f, 0},
                    {0, 0, 1},
                    9.2f,
                    {5, 0.6f, 9.2f},
                    {0, 0.6f, -0.8f}},
        SurfaceCase{"upright capsule side",
                    [](PhysicsScene& s) {
                        // Height includes the caps: 3.0 leaves a straight part reaching 1.5 - 0.5
                        // = 1.0 above and below the centre. At y = 0.9 the ray still meets the
                        // straight side, so the normal has no upward part.
                        s.capsule("c", {0, 0, 10}, 0.5f, 3.0f);
                    },
                    {0, 0.9f, 0},
                    {0, 0, 1},
                    9.5f,
                    {0, 0.9f, 9.5f},
                    {0, 0, -1}},
        SurfaceCase{"upright capsule top cap",
                    [](PhysicsScene& s) {
                        // The top is half the height above the centre, at y = 1.5, and not 1.5
                        // plus the radius; from y = 5 that is 3.5 m.
                        s.capsule("c", {0, 0, 10}, 0.5f, 3.0f);
                    },
                    {0, 5, 10},
                    {0, -1, 0},
                    3.5f,
                    {0, 1.5f, 10},
                    {0, 1, 0}},
        SurfaceCase{"capsule along X, end cap",
                    [](PhysicsScene& s) {
                        s.capsule("c", {0, 0, 10}, 0.5f, 3.0f, CapsuleCollider::kAxisX);
                    },
                    {5, 0, 10},
                    {-1, 0, 0},
                    3.5f,
                    {1.5f, 0, 10},
                    {1, 0, 0}},
        SurfaceCase{"capsule along X, side",
                    [](PhysicsScene& s) {
                        // x = 0.9 is again just inside the straight part, now lying along X, whose
                        // side is one radius up at y = 0.5.
                        s.capsule("c", {0, 0, 10}, 0.5f, 3.0f, CapsuleCollider::kAxisX);
                    },
                    {0.9f, 5, 10},
                    {0, -1, 0},
                    4.5f,
                    {0.9f, 0.5f, 10},
                    {0, 1, 0}},
        SurfaceCase{"capsule along Z, end cap",
                    [](PhysicsScene& s) {
                        // The near tip is at 10 - 1.5 = 8.5, so the height now runs along Z.
                        s.capsule("c", {0, 0, 10}, 0.5f, 3.0f, CapsuleCollider::kAxisZ);
                    },
                    {0, 0, 0},
                    {0, 0, 1},
                    8.5f,
                    {0, 0, 8.5f},
                    {0, 0, -1}},
        SurfaceCase{"capsule shorter than its caps is a sphere",
                    [](PhysicsScene& s) {
                        // A height of 0.5 is less than the two radii, 2.0, so the radius wins: the
                        // top is at y = 1 and not at 0.25.
                        s.capsule("c", {0, 0, 10}, 1.0f, 0.5f);
                    },
                    {0, 5, 10},
                    {0, -1, 0},
                    4.0f,
                    {0, 1, 10},
                    {0, 1, 0}}),
    NameFromField<&SurfaceCase::what>{});

}  // namespace
}  // namespace engine::test
