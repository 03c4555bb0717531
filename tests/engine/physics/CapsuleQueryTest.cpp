// Capsule sweeps, overlaps and depenetration, as a walker uses them.

#include "engine/core/LayerTable.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine::test {
namespace {

constexpr float kTolerance = 2e-3f;
constexpr std::uint32_t kAll = CollisionQuery::kAllLayers;

// Each component is checked on its own with EXPECT, so one failing axis does not hide the other
// two in the report.
void expectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// A walker-sized capsule, 2 m tall and 0.5 m in radius, standing at `feet`.
struct Walker {
    Vec3 bottom;
    Vec3 top;
    static constexpr float kRadius = 0.5f;
    // The two points are the centres of the end spheres, not the tips. With feet at y = 0 they sit
    // at y = 0.5 and y = 1.5, and the 0.5 radius carries the surface on to 0 and 2.
    explicit Walker(const Vec3& feet)
        : bottom(feet + Vec3{0, kRadius, 0}), top(feet + Vec3{0, 2.0f - kRadius, 0}) {}
};

using CapsuleQueryTest = PhysicsScene;

TEST_F(CapsuleQueryTest, SweepIntoAWallStopsWhereTheCapsuleTouchesIt) {
    box("wall", {0, 1, 10}, {10, 4, 1});  // front face at z = 9.5
    const Walker w({0, 0, 0});
    auto hit = world().sweepCapsule(w.bottom, w.top, Walker::kRadius, {0, 0, 1}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "wall");
    // The distance is how far the capsule travels, not how far the contact lies from its centre:
    // the face at 9.5 less the 0.5 radius gives 9.0. The contact point itself is on the wall, at z
    // = 9.5.
    EXPECT_NEAR(hit->distance, 9.0f, kTolerance);
    EXPECT_NEAR(hit->point.z, 9.5f, kTolerance);
    expectNear(hit->normal, {0, 0, -1});

    // Not far enough to reach it.
    EXPECT_FALSE(world().sweepCapsule(w.bottom, w.top, Walker::kRadius, {0, 0, 1}, 8.9f));
    // Moving away from it.
    EXPECT_FALSE(world().sweepCapsule(w.bottom, w.top, Walker::kRadius, {0, 0, -1}, 20.0f));
}

TEST_F(CapsuleQueryTest, SweepAtAnAngleMeetsTheWallWhereGeometrySays) {
    // The wall is 40 m wide because the capsule drifts 9 m along X while it covers 9 m in z. A 10
    // m wall like the one above would end at x = 5 and be missed.
    box("wall", {0, 1, 10}, {40, 4, 1});
    const Walker w({0, 0, 0});
    // Normalized so that the reported distance can be read as metres along the path.
    const Vec3 diagonal = glm::normalize(Vec3{1, 0, 1});
    auto hit = world().sweepCapsule(w.bottom, w.top, Walker::kRadius, diagonal, 30.0f);
    ASSERT_TRUE(hit);
    // Nine metres to go in z, at 45 degrees.
    EXPECT_NEAR(hit->distance, 9.0f * std::sqrt(2.0f), kTolerance);
    // The normal belongs to the wall's face, so the slanted approach does not tilt it.
    expectNear(hit->normal, {0, 0, -1});
}

TEST_F(CapsuleQueryTest, SweepDownOntoFloorsOfEveryKind) {
    // Centred half a metre down and 1 m thick, the box has its top at y = 0, level with the mesh
    // floor, so both cases expect the same distance.
    box("box floor", {0, -0.5f, 0}, {10, 1, 10});
    meshCollider("mesh floor", {20, 0, 0}, makeQuad(10));
    // What a hit should report for each kind of floor. A box has no triangles, so it expects index
    // -1 and a zero texture coordinate.
    struct Case {
        const char* floor;
        Vec3 feet;
        int triangle;
        Vec2 uv;
    };
    // The mesh row stands at x = -1, z = 1 measured from the quad's centre. On a 10 m quad that
    // gives u = (-1 + 5) / 10 = 0.4 and v = (1 + 5) / 10 = 0.6, and since x < z it is triangle 1.
    const Case cases[] = {
        {"box floor", {-1, 3, 1}, -1, {0, 0}},
        {"mesh floor", {19, 3, 1}, 1, {0.4f, 0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        const Walker w(c.feet);
        auto hit = world().sweepCapsule(w.bottom, w.top, Walker::kRadius, {0, -1, 0}, 10.0f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->object().name(), c.floor);
        // The feet are the lowest point of the capsule, so starting 3 m up means falling exactly 3
        // m, with no radius to take off.
        EXPECT_NEAR(hit->distance, 3.0f, kTolerance);
        // The rounded end touches a flat floor straight below the centre line, so the contact is
        // the feet position brought down to y = 0.
        expectNear(hit->point, c.feet - Vec3{0, 3, 0});
        expectNear(hit->normal, {0, 1, 0});
        EXPECT_EQ(hit->triangleIndex, c.triangle);
        EXPECT_NEAR(hit->textureCoord.x, c.uv.x, kTolerance);
        EXPECT_NEAR(hit->textureCoord.y, c.uv.y, kTolerance);
    }
}

TEST_F(CapsuleQueryTest, CapsuleLiesAlongItsTwoCentres) {
    // A thin post that only a capsule lying along X reaches.
    sphere("post", {0.9f, 0, 5}, 0.25f);
    // Lying along X, the straight part of the capsule spans x = -1 to 1 and so covers the post at
    // x = 0.9. Upright at x = 0 it reaches 0.5 m sideways and the post 0.25 m towards it, 0.75 m
    // together, which is short of 0.9.
    const Vec3 left{-1, 0, 0};
    const Vec3 right{1, 0, 0};
    auto hit = world().sweepCapsule(left, right, 0.5f, {0, 0, 1}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5.0f - 0.25f - 0.5f, kTolerance);
    // Upright, the same capsule passes beside it.
    EXPECT_FALSE(world().sweepCapsule({0, -1, 0}, {0, 1, 0}, 0.5f, {0, 0, 1}, 10.0f));
    // Both centres in one place: a sphere.
    hit = world().sweepCapsule({0.9f, 0, 0}, {0.9f, 0, 0}, 0.5f, {0, 0, 1}, 10.0f);
    ASSERT_TRUE(hit);
    // The sphere is lined up with the post at x = 0.9, so it travels as far as the lying capsule
    // did: 5 - 0.25 - 0.5.
    EXPECT_NEAR(hit->distance, 4.25f, kTolerance);
}

// Three obstacles stand one behind another, each hiding the next, so the name of the first hit
// tells which of them the mask and trigger setting let through.
TEST_F(CapsuleQueryTest, SweepHonoursLayersAndTriggers) {
    box("trigger", {0, 1, 4}, {10, 4, 1}).isTrigger = true;
    box("glass", {0, 1, 7}, {10, 4, 1}, 5);
    box("wall", {0, 1, 10}, {10, 4, 1});
    const Walker w({0, 0, 0});
    // Returns the name of the first collider hit, or an empty string when the sweep finds nothing.
    auto nameOf = [&](std::uint32_t mask, QueryTriggers triggers) {
        auto hit = world().sweepCapsule(w.bottom, w.top, Walker::kRadius, {0, 0, 1}, 20.0f, mask,
                                        triggers);
        return hit ? hit->collider->object().name() : std::string();
    };
    EXPECT_EQ(nameOf(kAll, QueryTriggers::UseGlobal), "trigger");
    EXPECT_EQ(nameOf(kAll, QueryTriggers::Ignore), "glass");
    // Taking layer 5 out of the mask removes the glass and Ignore removes the trigger, which
    // leaves the wall.
    EXPECT_EQ(nameOf(~LayerTable::maskOf(5), QueryTriggers::Ignore), "wall");
    // An empty mask selects no layer, so even asking for triggers explicitly finds nothing.
    EXPECT_EQ(nameOf(0u, QueryTriggers::Collide), "");
    // The same UseGlobal query that found the trigger above now passes through it, since it reads
    // this setting at the time of the call.
    world().setQueriesHitTriggers(false);
    EXPECT_EQ(nameOf(kAll, QueryTriggers::UseGlobal), "glass");
}

// The wall is well within reach of each sweep, so a miss can come from nothing but the bad
// argument: zero or negative radius, zero direction, zero distance, or a NaN centre.
TEST_F(CapsuleQueryTest, InvalidSweepsFindNothing) {
    box("wall", {0, 1, 10}, {10, 4, 1});
    const Walker w({0, 0, 0});
    EXPECT_FALSE(world().sweepCapsule(w.bottom, w.top, 0.0f, {0, 0, 1}, 20.0f));
    EXPECT_FALSE(world().sweepCapsule(w.bottom, w.top, -1.0f, {0, 0, 1}, 20.0f));
    EXPECT_FALSE(world().sweepCapsule(w.bottom, w.top, 0.5f, {0, 0, 0}, 20.0f));
    EXPECT_FALSE(world().sweepCapsule(w.bottom, w.top, 0.5f, {0, 0, 1}, 0.0f));
    EXPECT_FALSE(world().sweepCapsule({std::nanf(""), 0, 0}, w.top, 0.5f, {0, 0, 1}, 20.0f));
    // The counterpart to the misses above: an unlimited distance is a valid argument and reaches
    // the wall.
    EXPECT_TRUE(world().sweepCapsule(w.bottom, w.top, 0.5f, {0, 0, 1}, PhysicsWorld::kUnlimited));
}

TEST_F(CapsuleQueryTest, OverlapListsWhatTheCapsuleIsInInCreationOrder) {
    BoxCollider& floor = box("floor", {0, -0.5f, 0}, {10, 1, 10});
    // Created between two colliders that do overlap, but 5 m off to the side, so it must be
    // missing from the lists below.
    box("far", {5, 1, 0});
    // The centres are 0.8 m apart sideways and the radii add up to 1.0, so ball and capsule
    // overlap by 0.2 m.
    SphereCollider& ball = sphere("ball", {0.8f, 1, 0}, 0.5f);
    // Its near side is at z = 0.35, inside the 0.5 m radius. Being both a trigger and on the
    // Ignore Raycast layer, it can be shut out by either filter, and the calls below try each
    // alone.
    box("ignored", {0, 1, 0.6f}, Vec3{0.5f}, PhysicsWorld::kIgnoreRaycastLayer).isTrigger = true;
    const Walker sunk({0, -0.1f, 0});

    // With no mask or trigger argument the overlap covers the Ignore Raycast layer and triggers
    // too. The vectors are compared element by element, so the order counts as well as the
    // contents.
    EXPECT_EQ(world().overlapCapsule(sunk.bottom, sunk.top, Walker::kRadius),
              (std::vector<Collider*>{&floor, &ball,
                                      rt->findObject("ignored")->getComponent<BoxCollider>()}));
    EXPECT_EQ(
        world().overlapCapsule(sunk.bottom, sunk.top, Walker::kRadius, kAll, QueryTriggers::Ignore),
        (std::vector<Collider*>{&floor, &ball}));
    // Here the layer mask drops the third box; the trigger setting is left at its default.
    EXPECT_EQ(world().overlapCapsule(sunk.bottom, sunk.top, Walker::kRadius,
                                     PhysicsWorld::kDefaultRaycastLayers),
              (std::vector<Collider*>{&floor, &ball}));
    // Standing a little above the floor and away from the ball: nothing.
    const Walker clear({-2, 0.01f, 0});
    EXPECT_TRUE(world().overlapCapsule(clear.bottom, clear.top, Walker::kRadius).empty());
}

TEST_F(CapsuleQueryTest, PenetrationSaysHowToGetOut) {
    BoxCollider& floor = box("floor", {0, -0.5f, 0}, {10, 1, 10});
    MeshCollider& ground = meshCollider("ground", {20, 0, 0}, makeQuad(10));
    BoxCollider& wall = box("wall", {0, 1, 5}, {10, 4, 1});  // front face at z = 4.5
    struct Case {
        const char* what;
        Collider* other;
        Vec3 feet;
        Vec3 direction;
        float distance;
    };
    // For the wall, a walker at z = 4.2 reaches forward to 4.7, which is 0.2 past the face at 4.5,
    // so the way out is 0.2 back along -Z. For the floors, whose tops are at y = 0, the depth is
    // how far the feet are below zero.
    const Case cases[] = {
        {"sunk into a box floor", &floor, {0, -0.2f, 0}, {0, 1, 0}, 0.2f},
        {"sunk into a mesh floor", &ground, {20, -0.3f, 0}, {0, 1, 0}, 0.3f},
        {"pressed into a wall", &wall, {0, 0.5f, 4.2f}, {0, 0, -1}, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Walker w(c.feet);
        // The direction is the way the capsule has to move, not the other collider, which is why
        // the shift below is added to the walker's two centres.
        auto out = world().computePenetration(w.bottom, w.top, Walker::kRadius, *c.other);
        ASSERT_TRUE(out);
        expectNear(out->direction, c.direction);
        EXPECT_NEAR(out->distance, c.distance, kTolerance);
        // Moving out as told (and a hair more) leaves no overlap with it.
        const Vec3 shift = out->direction * (out->distance + 0.01f);
        // The extra centimetre matters: moved by the exact distance the two would just touch, and
        // rounding could tip the answer either way.
        EXPECT_FALSE(
            world().computePenetration(w.bottom + shift, w.top + shift, Walker::kRadius, *c.other));
    }
    // Apart, or not in the world: nothing to do.
    const Walker standing({0, 0.05f, 0});
    EXPECT_FALSE(world().computePenetration(standing.bottom, standing.top, Walker::kRadius, floor));
    floor.setEnabled(false);
    const Walker sunk({0, -0.2f, 0});
    // Sunk 0.2 m, this is the pose that gave an answer for the same floor in the first case.
    // Disabling the floor is the one difference.
    EXPECT_FALSE(world().computePenetration(sunk.bottom, sunk.top, Walker::kRadius, floor));
}

}  // namespace
}  // namespace engine::test
