/*
 * Checks the transform hierarchy through small scenes with hand-computed poses: how local values
 * combine into world ones and back, what reparenting keeps, how inactivity passes down to
 * children, and where lookAt turns an object. Each test builds its own runtime and reads results
 * straight after the setters, without running a frame.
 */
#include <gtest/gtest.h>

#include "TestRuntime.h"

namespace engine::test {
namespace {

// Compares axis by axis, with a tolerance for the rounding that rotations bring in.
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, WorldPoseComposesThroughParents) {
    TestRuntime rt;
    auto& parent = rt.scene().createObject("Parent");
    auto& child = rt.scene().createObject("Child", &parent.transform());
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});  // +Z turns to +X
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({0, 0, 1});

    expectNear(parent.transform().forward(), {1, 0, 0});
    // Scale, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0)
    // and moves to (12, 0, 0).
    expectNear(child.transform().position(), {12, 0, 0});
    // The way back: 4 m along world -Z from the parent is its local +X, and halving for the scale
    // gives (2, 0, 0).
    child.transform().setPosition({10, 0, -4});
    expectNear(child.transform().localPosition(), {2, 0, 0});
    expectNear(child.transform().lossyScale(), {2, 2, 2});
    expectNear(parent.transform().inverseTransformPoint(child.transform().position()),
               child.transform().localPosition());
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalValuesAndRefusesCycles) {
    TestRuntime rt;
    auto& a = rt.scene().createObject("A");
    auto& b = rt.scene().createObject("B");
    a.transform().setLocalPosition({0, 5, 0});
    b.transform().setLocalPosition({1, 0, 0});

    // True keeps the world pose, so the local y becomes 0 - 5 = -5; false below keeps those local
    // values, which then become the world pose.
    ASSERT_TRUE(b.transform().setParent(&a.transform(), true));
    expectNear(b.transform().position(), {1, 0, 0});
    expectNear(b.transform().localPosition(), {1, -5, 0});
    ASSERT_TRUE(b.transform().setParent(nullptr, false));
    expectNear(b.transform().position(), {1, -5, 0});

    b.transform().setParent(&a.transform());
    // B already hangs under A, so this would close a loop.
    EXPECT_FALSE(a.transform().setParent(&b.transform()));
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(a.transform().find("B"), &b.transform());
}

TEST(TransformTest, DeactivatingAParentDeactivatesTheSubtreeInHierarchyOnly) {
    TestRuntime rt;
    auto& a = rt.scene().createObject("A");
    auto& b = rt.scene().createObject("B", &a.transform());
    a.setActive(false);
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(b.activeInHierarchy());
    b.transform().setParent(nullptr);
    EXPECT_TRUE(b.activeInHierarchy());
}

TEST(TransformTest, LookAtPointsForwardAtTheTarget) {
    TestRuntime rt;
    auto& o = rt.scene().createObject("O");
    o.transform().setPosition({1, 2, 3});
    o.transform().lookAt({1, 2, 10});
    expectNear(o.transform().forward(), {0, 0, 1});
    // Both targets share the object's height of 2, so the turn is pure yaw and up stays +Y.
    o.transform().lookAt({4, 2, 3});
    expectNear(o.transform().forward(), {1, 0, 0});
    expectNear(o.transform().up(), {0, 1, 0});
}

}  // namespace
}  // namespace engine::test
