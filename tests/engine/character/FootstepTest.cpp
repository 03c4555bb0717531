// The step rhythm: one footstep request per step travelled on the ground.

#include <cmath>

#include "engine/character/FootstepCounter.h"
#include "tests/engine/character/CharacterScene.h"

namespace engine::test {
namespace {

class FootstepTest : public CharacterScene {
  protected:
    // A body settled on the floor, one step per 0.7 m.
    FirstPersonController& standing() {
        floor();
        FirstPersonController& c = player();
        c.stepInterval = 0.7f;
        settle(c);
        return c;
    }
};

TEST_F(FootstepTest, RequestsOneFootstepPerStepWhileWalkingOnTheGround) {
    FirstPersonController& c = standing();
    rt.input().press(KeyCode::W);
    int previous = 0;
    for (int frame = 0; frame < 120; ++frame) {
        rt.frames(1);
        // Never more than one request in a frame at walking pace.
        EXPECT_LE(listener().requests - previous, 1);
        previous = listener().requests;
    }
    // 5 m walked in two seconds: seven whole steps of 0.7 m.
    EXPECT_NEAR(feetOf(c).z, 5.0f, 1e-3f);
    EXPECT_EQ(listener().requests, 7);
    EXPECT_EQ(c.stepCount(), 7);
}

TEST_F(FootstepTest, RunningTakesStepsOfTheSameLengthMoreOften) {
    FirstPersonController& c = standing();
    rt.input().press(KeyCode::W);
    rt.input().press(KeyCode::LeftShift);
    seconds(2.0);
    EXPECT_NEAR(feetOf(c).z, 10.0f, 1e-3f);
    EXPECT_EQ(listener().requests, 14);  // 10 m / 0.7 m
}

TEST_F(FootstepTest, NoFootstepsStandingStillOrPushingAgainstAWall) {
    FirstPersonController& c = standing();
    seconds(2.0);
    EXPECT_EQ(listener().requests, 0);

    block("Wall", feetOf(c).z + 0.4f, 3.0f);
    rt.input().press(KeyCode::W);
    seconds(2.0);
    EXPECT_EQ(listener().requests, 0) << "held against the wall, the body goes nowhere";
}

TEST_F(FootstepTest, NoFootstepsWhileAirborne) {
    floor();
    FirstPersonController& c = player({0, 30, 0});
    c.stepInterval = 0.7f;
    rt.input().press(KeyCode::W);
    seconds(2.0);  // 19.6 m down in two seconds: still falling
    ASSERT_FALSE(c.isGrounded());
    EXPECT_GT(feetOf(c).z, 4.0f);
    EXPECT_EQ(listener().requests, 0);
    EXPECT_EQ(c.stepCount(), 0);
}

TEST_F(FootstepTest, PlayingItsOwnFootstepsSendsNoRequests) {
    FirstPersonController& c = standing();
    c.playsOwnFootsteps = true;
    rt.input().press(KeyCode::W);
    seconds(2.0);
    EXPECT_EQ(listener().requests, 0);
    EXPECT_EQ(c.stepCount(), 7) << "the rhythm goes on";
}

TEST(FootstepCounter, CompletesAStepEveryIntervalAtMostOncePerCall) {
    FootstepCounter counter;
    EXPECT_FALSE(counter.advance(0.4f, 1.0f));
    EXPECT_FALSE(counter.advance(0.5f, 1.0f));
    EXPECT_TRUE(counter.advance(0.2f, 1.0f));
    EXPECT_NEAR(counter.progress(), 0.1f, 1e-5f);
    // Three intervals in one go: one step, and the remainder below an interval.
    EXPECT_TRUE(counter.advance(3.0f, 1.0f));
    EXPECT_NEAR(counter.progress(), 0.1f, 1e-5f);
    EXPECT_EQ(counter.completedSteps(), 2);
}

TEST(FootstepCounter, BadIntervalsOrDistancesNeverCompleteAStep) {
    const float badIntervals[] = {0.0f, -1.0f, std::nanf(""), INFINITY};
    for (float interval : badIntervals) {
        FootstepCounter counter;
        EXPECT_FALSE(counter.advance(10.0f, interval)) << interval;
        EXPECT_EQ(counter.progress(), 0.0f);
    }
    FootstepCounter counter;
    EXPECT_FALSE(counter.advance(-5.0f, 1.0f));
    EXPECT_FALSE(counter.advance(std::nanf(""), 1.0f));
    EXPECT_EQ(counter.progress(), 0.0f);
}

}  // namespace
}  // namespace engine::test
