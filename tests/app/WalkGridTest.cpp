#include "app/play/WalkGrid.h"

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/core/TestRuntime.h"

namespace app::test {
namespace {

using engine::Vec3;

// A wall 4 m wide across the way from z = -3 to z = 3, and a low kerb the body steps over.
class WalkGridTest : public ::testing::Test {
  protected:
    WalkGridTest() {
        engine::registerPhysicsComponents(engine::ComponentRegistry::global());
        box("Wall", {0, 1, 0}, {4, 2, 0.4f});
        box("Kerb", {6, 0.1f, 0}, {2, 0.2f, 2});
        runtime.frames(1);
        engine::PhysicsWorld::of(runtime.rt()).syncTransforms();
    }
    void box(const char* name, Vec3 at, Vec3 size) {
        engine::SceneObject& o = runtime.scene().createObject(name);
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>()->size = size;
    }
    WalkGrid grid() {
        WalkGrid::Body body;
        body.layers = engine::PhysicsWorld::kDefaultRaycastLayers;
        return WalkGrid(engine::PhysicsWorld::of(runtime.rt()), body, 8.0f);
    }

    engine::test::TestRuntime runtime;
};

TEST_F(WalkGridTest, GoesRoundAWallAndStraightOverWhatTheBodyStepsOn) {
    const WalkGrid g = grid();
    EXPECT_FALSE(g.free({0, 0, 0}));
    EXPECT_FALSE(g.free({1.9f, 0, 0.3f}));
    EXPECT_TRUE(g.free({6, 0, 0}));  // the kerb is lower than a step
    EXPECT_TRUE(g.free({0, 0, -3}));

    const auto way = g.path({0, 0, -3}, {0, 0, 3});
    ASSERT_GE(way.size(), 2u);
    EXPECT_FLOAT_EQ(way.back().z, 3.0f);
    // Every leg passes the wall's end, never through it.
    Vec3 at{0, 0, -3};
    for (const Vec3& next : way) {
        for (float t = 0.0f; t <= 1.0f; t += 0.05f)
            EXPECT_TRUE(g.free(at + (next - at) * t)) << next.x << "," << next.z;
        at = next;
    }
    // In plain view: one straight leg.
    EXPECT_EQ(g.path({6, 0, -3}, {6, 0, 3}).size(), 1u);
}

TEST_F(WalkGridTest, ABlockedGoalMovesToTheNearestFreePlaceAndNoWayIsEmpty) {
    const WalkGrid g = grid();
    const auto open = g.nearestFree({0, 0, 0.1f});
    ASSERT_TRUE(open.has_value());
    EXPECT_TRUE(g.free(*open));
    EXPECT_GT(open->z, 0.2f);  // out in front of the wall, on the near side
    EXPECT_TRUE(g.path({0, 0, -3}, {0, 0, 0}).empty());
    EXPECT_TRUE(g.path({0, 0, -3}, {50, 0, 0}).empty());
    // A body pressed against the wall first steps out of it.
    const auto way = g.path({0, 0, -0.45f}, {0, 0, -3});
    ASSERT_FALSE(way.empty());
    EXPECT_TRUE(g.free(way.front()));
}

}  // namespace
}  // namespace app::test
