/*
 * Checks how the washer's body moves between its resting, spraying and held poses, by position and
 * rotation after exact numbers of frames. Input and wall distance select a state, a timer running
 * from 0 to 1 blends the body from one pose to the next along a curve, and spraying adds a random
 * shake on top. Most tests drive this through the shared rig and begin by letting the body settle
 * at rest. The last one steps WM_Hold by hand, without the rig.
 */
#include <gtest/gtest.h>

#include "WasherRig.h"
#include "game/washer/WM_Hold.h"

namespace washer::test {

// The game classes under test.
using namespace game;
namespace {

constexpr float kTol = 1e-4f;

void expectNear(const Vec3& a, const Vec3& b, float tol = kTol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
// Zero for equal rotations and growing with the angle between them. The absolute value is needed
// because q and -q are the same rotation. Both must be unit quaternions; the limit of 1e-6 used
// below allows about 0.16 degrees.
float rotationGap(const engine::Quat& a, const engine::Quat& b) {
    return 1.0f - std::abs(glm::dot(a, b));
}

// One nozzle in front of a wall; pose markers at rest, spraying and held (see WasherRig).
class WasherPoses : public ::testing::Test {
  protected:
    WasherPoses() {
        r.addNozzle("Jet", false);
        r.wall(3.0f);
    }
    Vec3 bodyPos() const { return r.body->transform().localPosition(); }
    Vec3 pos(const engine::SceneObject* marker) const {
        return marker->transform().localPosition();
    }
    // Brings the washer to rest (the first activation moves it there).
    void startAtRest() {
        // 21 frames in all, well over the 12 that the 0.2 s move needs.
        r.start(1);
        r.frames(20);
        expectNear(bodyPos(), pos(r.restMarker));
    }
    WasherRig r;
};

TEST_F(WasherPoses, TheFirstActivationMovesTheBodyFromItsParentsOriginToRest) {
    r.start(1);
    // animTimer starts at 0.01 and gains 1/60 / 0.2 s a frame, along shakeOut (linear).
    const float k = 0.01f + (1.0f / 60.0f) / 0.2f;
    // The body starts at its parent's origin, so after one frame it has covered just the fraction
    // k, about 0.093, of the way to the resting marker.
    expectNear(bodyPos(), pos(r.restMarker) * k);
    // Twelve frames in total bring the timer to 0.01 + 12/12, past 1. The body stops exactly on
    // the marker, so the excess does not carry it further.
    r.frames(11);
    expectNear(bodyPos(), pos(r.restMarker));
    EXPECT_EQ(r.animation->animState, AnimState::Default);
}

TEST_F(WasherPoses, ReleasingHalfwayReturnsFromThePartlyMovedShakenPose) {
    startAtRest();
    r.animation->shakeAmount = 2.0f;
    r.hold(KeyCode::Mouse0);
    r.frames(6);  // half of the 0.2 s move into the spraying pose
    ASSERT_EQ(r.animation->animState, AnimState::Shake);
    // Six steps of 1/12 each. Unlike the first activation, this move counts from 0 and not from
    // 0.01.
    EXPECT_NEAR(r.animation->animTimer, 0.5f, 1e-4f);
    const Vec3 halfway = glm::mix(pos(r.restMarker), pos(r.shootMarker), 0.5f);
    const Vec3 offset = r.animation->shakeRandomness;
    EXPECT_FLOAT_EQ(offset.z, 0.0f);
    // The shake grows with the timer: at half progress the limit is 0.5 * 2 / 500 = 0.002.
    EXPECT_LE(glm::length(offset), 0.5f * 2.0f / 500.0f + 1e-6f);
    EXPECT_GT(glm::length(offset), 0.0f);
    expectNear(bodyPos(), halfway + offset);

    r.release(KeyCode::Mouse0);
    r.frames(1);
    EXPECT_EQ(r.animation->animState, AnimState::Default);
    // The way back starts from where the body really was, shake included, so letting go halfway
    // causes no jump.
    expectNear(r.animation->lastPos, halfway + offset);
    // Along shakeOut over shakeDuration: 0.2 s, back at rest with no shake left.
    r.frames(5);
    // Six frames after the release the return is half done; the six that follow complete it.
    EXPECT_GT(glm::distance(bodyPos(), pos(r.restMarker)), 1e-3f);
    r.frames(6);
    expectNear(bodyPos(), pos(r.restMarker));
}

TEST_F(WasherPoses, TheShakeBuildsUpThenHoldsFullStrengthAndIsRedrawnWhilePaused) {
    startAtRest();
    r.animation->shakeAmount = 1.5f;
    r.hold(KeyCode::Mouse0);
    // More than the 12 frames of the move, so the timer is at 1 and the loop below sees the shake
    // at its full limit of 0.003.
    r.frames(30);
    const float full = 1.5f / 500.0f;
    Vec3 previous = r.animation->shakeRandomness;
    float largest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        r.frames(1);
        const Vec3 offset = r.animation->shakeRandomness;
        EXPECT_FLOAT_EQ(offset.z, 0.0f);
        EXPECT_LE(glm::length(offset), full + 1e-6f);
        // A new offset is drawn each frame, even though the pose itself no longer moves.
        EXPECT_NE(offset, previous);
        largest = std::max(largest, glm::length(offset));
        previous = offset;
        expectNear(bodyPos(), pos(r.shootMarker) + offset);
    }
    EXPECT_GT(largest, 0.5f * full);  // at full strength, not still building up

    // With the time scale at zero the timer gains nothing, but the offset is still redrawn.
    r.rt->time().setTimeScale(0.0);
    r.frames(1);
    EXPECT_NE(r.animation->shakeRandomness, previous);
    EXPECT_FLOAT_EQ(r.animation->animTimer, 1.0f);
}

TEST_F(WasherPoses, TooCloseSnapsToRestThenPullsBackAndMovingAwayReturnsAlongHoldOut) {
    startAtRest();
    r.hold(KeyCode::Mouse0);
    r.frames(20);
    // Taking the random offset away leaves the plain pose, which can be compared exactly.
    expectNear(bodyPos() - r.animation->shakeRandomness, pos(r.shootMarker));

    // The trigger is still held here: a wall this close wins over spraying.
    r.moveWall(1.0f);
    r.frames(1);
    ASSERT_EQ(r.animation->animState, AnimState::Hold);
    // From the resting pose, not from the spraying pose: 1/15 of the 0.25 s move.
    expectNear(bodyPos(), glm::mix(pos(r.restMarker), pos(r.holdMarker), 1.0f / 15.0f));
    // Fifteen frames in total, the full 0.25 s.
    r.frames(14);
    expectNear(bodyPos(), pos(r.holdMarker));
    EXPECT_LT(
        rotationGap(r.body->transform().localRotation(), r.holdMarker->transform().localRotation()),
        1e-6f);

    // The trigger is released along with the wall's retreat, so the next state is the resting one
    // and not spraying again.
    r.release(KeyCode::Mouse0);
    r.moveWall(3.0f);
    r.frames(1);
    ASSERT_EQ(r.animation->animState, AnimState::Default);
    // The state that was left decides how to return: coming from Hold, the move follows holdOut
    // and its longer duration.
    EXPECT_EQ(r.animation->lastState, AnimState::Hold);
    r.frames(11);  // 0.2 s: done along shakeOut, but holdOut takes 0.25 s
    EXPECT_GT(glm::distance(bodyPos(), pos(r.restMarker)), 1e-3f);
    // Frame 15 since the wall moved away, which completes the 0.25 s.
    r.frames(3);
    expectNear(bodyPos(), pos(r.restMarker));
    EXPECT_LT(
        rotationGap(r.body->transform().localRotation(), r.restMarker->transform().localRotation()),
        1e-6f);
}

TEST_F(WasherPoses, RequestingTheSameStateKeepsTheRunningMove) {
    startAtRest();
    r.spray->setEnabled(false);  // only this test asks for poses now
    r.animation->SetState(AnimState::Hold);
    r.frames(3);
    const float timer = r.animation->animTimer;
    r.animation->SetState(AnimState::Hold);
    // No frame runs between the two requests, so a restarted move would show here as a timer back
    // at its start.
    EXPECT_FLOAT_EQ(r.animation->animTimer, timer);
}

// HoldMachine and GrabMachine each advance one step per call, using the time of the current frame,
// so the test runs a frame before each step that has to move the body.
TEST(WasherHold, HoldAndGrabStepTheBodyOneFrameAtATime) {
    engine::test::TestRuntime rt;
    auto& root = rt.scene().createObject("Washer");
    auto& body = rt.scene().createObject("Body", &root.transform());
    auto& rest = rt.scene().createObject("Rest", &root.transform());
    auto& held = rt.scene().createObject("Held", &root.transform());
    rest.transform().setLocalPosition(Vec3{0, 0, 1});
    held.transform().setLocalPosition(Vec3{0, -1, 0});
    held.transform().setLocalEulerAngles(Vec3{-40, 0, 0});
    auto* hold = root.addComponent<WM_Hold>();
    hold->m_Body = body.ref();
    hold->defaultPos = rest.ref();
    hold->holdPos = held.ref();
    hold->duration = 0.25f;
    hold->holdIn = engine::AnimationCurve::linear(0, 0, 1, 1);
    hold->holdOut = engine::AnimationCurve::linear(0, 0, 1, 1);
    rt.frames(1);

    hold->HoldMachine();
    EXPECT_NEAR(hold->holdTimer, 1.0f / 15.0f, 1e-5f);
    // One step is (1/60) / 0.25 = 1/15 of the way from (0, 0, 1) to (0, -1, 0), so y drops by 1/15
    // and z loses the same.
    expectNear(body.transform().localPosition(), Vec3{0, -1.0f / 15.0f, 1.0f - 1.0f / 15.0f});
    for (int i = 0; i < 20; ++i) {
        rt.frames(1);
        hold->HoldMachine();
    }
    // 21 steps were made where 15 are enough: the timer stops at 1.
    EXPECT_FLOAT_EQ(hold->holdTimer, 1.0f);
    expectNear(body.transform().localPosition(), Vec3{0, -1, 0});
    EXPECT_LT(rotationGap(body.transform().localRotation(), held.transform().localRotation()),
              1e-6f);

    // A position on neither pose, so that any write by HoldMachine would be noticed.
    body.transform().setLocalPosition(Vec3{5, 5, 5});
    hold->HoldMachine();  // reached: nothing moves
    expectNear(body.transform().localPosition(), Vec3{5, 5, 5});

    // GrabMachine runs the same timer back down to 0. The pose comes from the markers and not from
    // where the body stands, so the body ends at rest in spite of the displacement above.
    for (int i = 0; i < 20; ++i) {
        rt.frames(1);
        hold->GrabMachine();
    }
    EXPECT_FLOAT_EQ(hold->holdTimer, 0.0f);
    expectNear(body.transform().localPosition(), Vec3{0, 0, 1});
}

}  // namespace
}  // namespace washer::test
