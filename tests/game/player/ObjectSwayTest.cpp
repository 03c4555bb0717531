// The held object's sway: pushed opposite to the look input, clamped, easing back to rest.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/services/Preferences.h"
#include "game/player/ObjectSway.h"
#include "tests/engine/core/TestRuntime.h"

namespace player_test {

// The game classes under test.
using namespace game;
namespace {

using engine::Vec3;

const Vec3 kRest{0.3f, -0.2f, 0.5f};
constexpr float kFrame = 1.0f / 60.0f;

// A camera object holding the washer at kRest, with the sway on the washer.
class ObjectSwayTest : public ::testing::Test {
  protected:
    ObjectSwayTest() {
        engine::SceneObject& eye = rt.scene().createObject("Eye");
        eye.transform().setPosition({4, 1.6f, -2});
        held = &rt.scene().createObject("Washer", &eye.transform());
        held->transform().setLocalPosition(kRest);
        sway = held->addComponent<ObjectSway>();
        sway->amount = 0.05f;
        sway->maxAmount = 0.06f;
        sway->smoothAmount = 6.0f;
    }

    Vec3 offset() const { return held->transform().localPosition() - kRest; }
    void look(float x, float y) {
        rt.input().setAxis("Mouse X", x);
        rt.input().setAxis("Mouse Y", y);
    }

    engine::test::TestRuntime rt;
    engine::SceneObject* held = nullptr;
    ObjectSway* sway = nullptr;
};

TEST_F(ObjectSwayTest, RestsWhereItStartedWithoutLookInput) {
    rt.frames(30);
    EXPECT_EQ(sway->initPos, kRest);
    EXPECT_EQ(held->transform().localPosition(), kRest);
}

TEST_F(ObjectSwayTest, LeansOppositeToTheLookInputAtMostMaxAmountPerAxis) {
    struct Case {
        float x, y;
        Vec3 target;  // offset from rest it settles at
    };
    const Case cases[] = {
        {0.4f, 0.0f, {-0.02f, 0.0f, 0.0f}},    // 0.4 × 0.05, pushed left for a look right
        {0.0f, -0.6f, {0.0f, 0.03f, 0.0f}},    // looking down lifts it
        {3.0f, 5.0f, {-0.06f, -0.06f, 0.0f}},  // clamped on both axes
        {-2.0f, 0.2f, {0.06f, -0.01f, 0.0f}},  // one clamped, one not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "look " << c.x << ", " << c.y);
        look(c.x, c.y);
        rt.frames(240);  // 4 s at a follow rate of 6 per second: settled
        EXPECT_NEAR(sway->mouseX, c.target.x, 1e-6f);
        EXPECT_NEAR(sway->mouseY, c.target.y, 1e-6f);
        EXPECT_NEAR(glm::length(sway->finalPos - c.target), 0.0f, 1e-6f);
        const Vec3 off = offset();
        EXPECT_NEAR(off.x, c.target.x, 1e-5f);
        EXPECT_NEAR(off.y, c.target.y, 1e-5f);
        EXPECT_NEAR(off.z, 0.0f, 1e-6f);
    }
}

TEST_F(ObjectSwayTest, ReducedMotionScalesTheSwayAndItsLimitDownStrongly) {
    struct Case {
        float x;
        float settled;  // offset on x it settles at with reduced motion
    };
    // 0.15 of the gain (0.05) and of the limit (0.06).
    const Case cases[] = {{0.4f, -0.4f * 0.05f * 0.15f}, {3.0f, -0.06f * 0.15f}};
    rt->prefs().setInt("ReducedMotion", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        look(c.x, 0.0f);
        rt.frames(240);
        EXPECT_NEAR(offset().x, c.settled, 1e-5f);
    }
    // Switched off again, the sway is back to its full size at once.
    rt->prefs().setInt("ReducedMotion", 0);
    rt.frames(240);
    EXPECT_NEAR(offset().x, -0.06f, 1e-5f);
}

TEST_F(ObjectSwayTest, FollowsItsTargetByTheFrameTimesSmoothAmountEachFrame) {
    look(1.0f, 0.0f);  // target -0.05 on x
    rt.frames(1);      // the first frame takes the rest position and moves
    float previous = offset().x;
    for (int frame = 0; frame < 20; ++frame) {
        rt.frames(1);
        const float now = offset().x;
        // Each frame closes dt × smoothAmount = 10 % of the remaining gap.
        EXPECT_NEAR(-0.05f - now, (-0.05f - previous) * (1.0f - kFrame * 6.0f), 1e-6f);
        previous = now;
    }
}

TEST_F(ObjectSwayTest, ReturnsToRestExponentiallyWhenTheLookStops) {
    look(3.0f, -3.0f);
    rt.frames(240);
    ASSERT_NEAR(offset().x, -0.06f, 1e-5f);
    look(0.0f, 0.0f);
    float previous = glm::length(offset());
    for (int frame = 0; frame < 60; ++frame) {
        rt.frames(1);
        const float now = glm::length(offset());
        EXPECT_NEAR(now, previous * 0.9f, 1e-6f);
        previous = now;
    }
    // One second: 0.9^60 of the way left, about 0.2 %.
    EXPECT_LT(glm::length(offset()), 0.085f * 0.002f);
    rt.frames(300);
    EXPECT_NEAR(glm::length(offset()), 0.0f, 1e-6f);
}

TEST_F(ObjectSwayTest, AFollowRateAboveTheFrameRateSnapsToTheTarget) {
    sway->smoothAmount = 10.0f;
    rt.driver().setFrameTime(0.25);  // dt × smoothAmount = 2.5, clamped to 1
    look(0.4f, 0.0f);
    rt.frames(1);
    EXPECT_NEAR(offset().x, -0.02f, 1e-6f);
    look(0.0f, 0.0f);
    rt.frames(1);
    EXPECT_NEAR(offset().x, 0.0f, 1e-6f);
}

TEST_F(ObjectSwayTest, DisablingPutsTheObjectBackAtRestAtOnce) {
    look(2.0f, 2.0f);
    rt.frames(10);
    ASSERT_GT(glm::length(offset()), 0.01f);
    sway->setEnabled(false);
    EXPECT_EQ(held->transform().localPosition(), kRest);
    rt.frames(10);
    EXPECT_EQ(held->transform().localPosition(), kRest) << "no sway while disabled";
}

TEST_F(ObjectSwayTest, DisabledBeforeItsFirstFrameTheObjectStaysWhereItIs) {
    sway->setEnabled(false);
    EXPECT_EQ(held->transform().localPosition(), kRest);
}

TEST_F(ObjectSwayTest, ReadsTheAxesItIsGivenAndIgnoresInputThatIsNotANumber) {
    sway->m_MouseX = "Look X";
    sway->m_MouseY = "Look Y";
    look(2.0f, 2.0f);  // the default axes: not read
    rt.frames(60);
    EXPECT_EQ(held->transform().localPosition(), kRest);

    rt.input().setAxis("Look X", std::numeric_limits<float>::quiet_NaN());
    rt.input().setAxis("Look Y", -0.4f);
    rt.frames(240);
    EXPECT_NEAR(offset().x, 0.0f, 1e-6f);
    EXPECT_NEAR(offset().y, 0.02f, 1e-5f);
}

}  // namespace
}  // namespace player_test
