// Walking and running speeds, the walk/run switch, heading and frame-rate independence.

#include "tests/engine/character/CharacterScene.h"

namespace engine::test {
namespace {

constexpr float kTolerance = 1e-3f;

class WalkingTest : public CharacterScene {
  protected:
    // A body settled on the floor at the origin, facing +Z.
    FirstPersonController& standing() {
        floor();
        FirstPersonController& c = player();
        settle(c);
        return c;
    }
};

TEST_F(WalkingTest, WalksAtWalkSpeedAndRunsAtRunSpeedWithTheRunKey) {
    struct Case {
        const char* what;
        bool holdRunKey;
        float expectedSpeed;
    };
    const Case cases[] = {{"walking", false, 2.5f}, {"running", true, 5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterWorld scene;
        scene.floor();
        FirstPersonController& body = scene.player();
        scene.settle(body);
        const Vec3 start = scene.feetOf(body);
        scene.rt.input().press(KeyCode::W);
        if (c.holdRunKey)
            scene.rt.input().press(KeyCode::LeftShift);
        scene.seconds(2.0);  // 100 physics steps
        const Vec3 end = scene.feetOf(body);
        EXPECT_NEAR(end.z - start.z, c.expectedSpeed * 2.0f, kTolerance);
        EXPECT_NEAR(end.x, start.x, kTolerance);
        EXPECT_NEAR(end.y, kSkin, kTolerance);  // kept to the floor, a skin above it
        EXPECT_EQ(body.IsRunning(), c.holdRunKey);
        EXPECT_TRUE(body.isGrounded());
    }
}

TEST_F(WalkingTest, MovesRelativeToTheBodysHeading) {
    FirstPersonController& c = standing();
    c.transform().setEulerAngles({0, 90, 0});  // facing +X
    const Vec3 start = feetOf(c);
    rt.input().press(KeyCode::W);
    seconds(1.0);
    EXPECT_NEAR(feetOf(c).x - start.x, 2.5f, kTolerance);
    EXPECT_NEAR(feetOf(c).z, start.z, kTolerance);

    // Strafing right while facing +X goes towards -Z; a diagonal is no faster than straight.
    rt.input().release(KeyCode::W);
    rt.input().press(KeyCode::D);
    const Vec3 beforeStrafe = feetOf(c);
    seconds(1.0);
    EXPECT_NEAR(feetOf(c).z - beforeStrafe.z, -2.5f, kTolerance);
    rt.input().press(KeyCode::W);
    const Vec3 beforeDiagonal = feetOf(c);
    seconds(1.0);
    const Vec3 diagonal = feetOf(c) - beforeDiagonal;
    EXPECT_NEAR(glm::length(Vec2(diagonal.x, diagonal.z)), 2.5f, kTolerance);
}

TEST_F(WalkingTest, IsRunningOnlyOutOfWalkModeWithRunningAllowed) {
    FirstPersonController& c = standing();
    struct Row {
        bool walking;
        bool runningAllowed;
        bool running;
    };
    const Row table[] = {
        {true, true, false}, {true, false, false}, {false, true, true}, {false, false, false}};
    for (const Row& r : table) {
        c.SetWalkState(r.walking, r.runningAllowed);
        EXPECT_EQ(c.isWalking, r.walking);
        EXPECT_EQ(c.canRun, r.runningAllowed);
        EXPECT_EQ(c.IsRunning(), r.running)
            << "walking " << r.walking << ", allowed " << r.runningAllowed;
    }
}

TEST_F(WalkingTest, WithRunningAllowedEveryPhysicsStepFollowsTheRunKey) {
    FirstPersonController& c = standing();
    c.SetWalkState(false, true);  // running, but the key is up
    rt.frames(2);
    EXPECT_TRUE(c.isWalking);
    rt.input().press(KeyCode::LeftShift);
    rt.frames(2);
    EXPECT_FALSE(c.isWalking);
    EXPECT_TRUE(c.IsRunning());
    c.SetWalkState(true, true);  // as stamina does when the key is released: walk, allowed
    rt.frames(2);
    EXPECT_TRUE(c.IsRunning()) << "the key is still held";
}

TEST_F(WalkingTest, WithRunningNotAllowedTheWalkModeStaysAsLastSet) {
    FirstPersonController& c = standing();
    rt.input().press(KeyCode::W);
    rt.input().press(KeyCode::LeftShift);
    c.SetWalkState(true, false);  // forced to walk, as when stamina runs out
    const Vec3 start = feetOf(c);
    seconds(1.0);
    EXPECT_TRUE(c.isWalking);
    EXPECT_FALSE(c.IsRunning());
    EXPECT_NEAR(feetOf(c).z - start.z, 2.5f, kTolerance);

    // Out of walk mode but not allowed to run: still not running, whatever the key does.
    c.SetWalkState(false, false);
    rt.input().release(KeyCode::LeftShift);
    const Vec3 later = feetOf(c);
    seconds(1.0);
    EXPECT_FALSE(c.isWalking);
    EXPECT_FALSE(c.IsRunning());
    EXPECT_NEAR(feetOf(c).z - later.z, 2.5f, kTolerance);
}

TEST_F(WalkingTest, DistanceDoesNotDependOnTheFrameRate) {
    const double frameTimes[] = {1.0 / 30.0, 1.0 / 60.0, 1.0 / 120.0};
    for (double frameTime : frameTimes) {
        SCOPED_TRACE(frameTime);
        CharacterWorld scene;
        scene.floor();
        FirstPersonController& c = scene.player();
        scene.seconds(1.0);  // started and standing, on a whole number of physics steps
        ASSERT_TRUE(c.isGrounded());
        const Vec3 start = scene.feetOf(c);
        scene.rt.driver().setFrameTime(frameTime);
        scene.rt.input().press(KeyCode::W);
        scene.seconds(1.2);
        EXPECT_NEAR(scene.feetOf(c).z - start.z, 2.5f * 1.2f, kTolerance);
    }
}

TEST_F(WalkingTest, WithoutInputTheBodyStandsStillButStillFalls) {
    floor();
    FirstPersonController& c = player({0, 2, 0});
    c.DisableInput();
    rt.input().press(KeyCode::W);
    rt.input().setAxis("Mouse X", 10.0f);
    seconds(1.5);
    EXPECT_TRUE(c.isGrounded());
    EXPECT_NEAR(feetOf(c).x, 0.0f, kTolerance);
    EXPECT_NEAR(feetOf(c).z, 0.0f, kTolerance);
    EXPECT_NEAR(feetOf(c).y, kSkin, 5e-3f);
    EXPECT_NEAR(c.transform().eulerAngles().y, 0.0f, kTolerance);

    // The named operation turns it back on.
    EXPECT_TRUE(c.call("EnableInput"));
    rt.input().setAxis("Mouse X", 0.0f);
    seconds(1.0);
    EXPECT_NEAR(feetOf(c).z, 2.5f, kTolerance);
}

}  // namespace
}  // namespace engine::test
