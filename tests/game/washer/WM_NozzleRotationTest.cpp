/*
 * Tests the quarter turn of a washer nozzle and the reach of its water. The fixture puts a turning
 * fan in hand beside a fixed jet, feeds key presses to the rig and steps it frame by frame. A turn
 * started by Mouse1 or RotateNozzle() moves the model a little each frame while the emitters keep
 * their old angle until the end, so the checks compare both poses with isRotating and isVertical.
 * The reach test needs no rig: it tilts a camera and reads the resulting wash length.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "WasherRig.h"

namespace washer::test {

// The game classes under test.
using namespace game;
namespace {

// Angle in degrees between two rotations.
float degreesBetween(const engine::Quat& a, const engine::Quat& b) {
    // The absolute value is needed because q and -q are the same rotation. The cap at 1 keeps
    // rounding from handing acos a value just above 1, which would give NaN.
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

// The angle reached at factor k of a normalised linear blend across `total` degrees.
float blendedDegrees(float k, float total) {
    // A quaternion holds half the angle, so the blend runs from (cos 0, sin 0) to (cos half, sin
    // half), and atan2 makes normalising needless. For k = 1/30 and 90 degrees: 2 * atan2(0.0236,
    // 0.9902) is 2.73 degrees, not the 3.0 of an even turn.
    const float half = glm::radians(total) / 2.0f;
    return glm::degrees(2.0f * std::atan2(k * std::sin(half), 1.0f - k + k * std::cos(half)));
}

const engine::Quat kVertical = engine::quatFromEulerDegrees(Vec3{0, 0, 90});

class NozzleTurn : public ::testing::Test {
  protected:
    NozzleTurn() {
        // The order of adding sets the index: the fan is 0 and in hand at the start, the jet is 1.
        fan = &r.addNozzle("Fan", true, 2);
        jet = &r.addNozzle("Jet", false);
        r.wall(3.0f);
        r.start(2);
    }
    WM_NozzleRotation& rotation() { return fan->rotation(); }
    engine::Quat model() const { return fan->model->transform().localRotation(); }
    engine::Quat emitters() const { return fan->particleBase->transform().localRotation(); }
    // Frames until the turn has ended (bounded).
    int framesUntilTurned() {
        int n = 0;
        // The bound turns a turn that never ends into a failed check instead of a hung test run.
        while (rotation().isRotating && n < 1000) {
            r.frames(1);
            ++n;
        }
        return n;
    }

    WasherRig r;
    Nozzle* fan = nullptr;
    Nozzle* jet = nullptr;
};

TEST_F(NozzleTurn, TheModelTurnsSmoothlyAndTheFanSnapsAtTheEnd) {
    r.tap(KeyCode::Mouse1);
    r.frames(1);
    ASSERT_TRUE(rotation().isRotating);
    EXPECT_TRUE(rotation().isVertical);
    // The first step ran at the end of the frame of the press: 1/60 s of a 0.5 s turn.
    EXPECT_NEAR(degreesBetween(model(), engine::kIdentityRotation),
                blendedDegrees(1.0f / 30.0f, 90.0f), 0.02f);

    r.frames(14);  // 15 steps: half way
    EXPECT_NEAR(degreesBetween(model(), engine::kIdentityRotation), 45.0f, 0.1f);
    EXPECT_NEAR(degreesBetween(emitters(), engine::kIdentityRotation), 0.0f, 1e-3f);
    EXPECT_TRUE(rotation().isRotating);

    const int rest = framesUntilTurned();
    // 15 of the 30 steps remain; the upper limit leaves two frames for rounding and for the
    // closing step.
    EXPECT_GE(rest, 15);
    EXPECT_LE(rest, 17);
    EXPECT_NEAR(degreesBetween(model(), kVertical), 0.0f, 0.05f);
    EXPECT_NEAR(degreesBetween(emitters(), kVertical), 0.0f, 0.05f);

    // And back to horizontal.
    r.tap(KeyCode::Mouse1);
    r.frames(1);
    EXPECT_FALSE(rotation().isVertical);
    EXPECT_NEAR(degreesBetween(emitters(), kVertical), 0.0f, 0.05f);  // until the end
    framesUntilTurned();
    EXPECT_NEAR(degreesBetween(model(), engine::kIdentityRotation), 0.0f, 0.05f);
    EXPECT_NEAR(degreesBetween(emitters(), engine::kIdentityRotation), 0.0f, 0.05f);
}

TEST_F(NozzleTurn, ASecondTurnRequestDuringATurnAndCAreIgnored) {
    r.tap(KeyCode::Mouse1);
    r.frames(5);
    // Only 7 of the 30 frames pass before the checks, so both requests and the C press fall inside
    // the turn. An accepted C would have moved the index to 1.
    rotation().RotateNozzle();
    r.tap(KeyCode::Mouse1);
    r.frames(1);
    r.tap(KeyCode::C);
    r.frames(1);
    EXPECT_TRUE(rotation().isVertical);
    EXPECT_EQ(r.spray->index, 0);
    framesUntilTurned();
    EXPECT_TRUE(rotation().isVertical);
    EXPECT_NEAR(degreesBetween(emitters(), kVertical), 0.0f, 0.05f);
    // Once turned, the washer works again.
    r.hold(KeyCode::Mouse0);
    r.frames(1);
    EXPECT_TRUE(r.spray->isSpraying);
    EXPECT_TRUE(fan->watering());
}

TEST_F(NozzleTurn, APausedGameHaltsTheTurn) {
    r.tap(KeyCode::Mouse1);
    r.frames(6);
    const engine::Quat before = model();
    r.rt->time().setTimeScale(0.0);
    // At 60 steps per second these frames would finish the turn if it ran on unscaled time. After
    // the pause 24 steps are left, and the limit of 26 allows two more.
    r.frames(60);
    EXPECT_TRUE(rotation().isRotating);
    EXPECT_NEAR(degreesBetween(model(), before), 0.0f, 1e-4f);
    r.rt->time().setTimeScale(1.0);
    EXPECT_LE(framesUntilTurned(), 26);
    EXPECT_NEAR(degreesBetween(emitters(), kVertical), 0.0f, 0.05f);
}

TEST_F(NozzleTurn, SwitchingAwayMidTurnFinishesItSoTheNozzleIsNotStuck) {
    r.tap(KeyCode::Mouse1);
    r.frames(5);
    ASSERT_TRUE(rotation().isRotating);
    // No frame runs before the checks, so the turn has to be completed within this call. A flag
    // left set on the inactive fan would keep it dry when it comes back.
    r.spray->ChangeNozzle(1);
    EXPECT_FALSE(rotation().isRotating);
    EXPECT_NEAR(degreesBetween(model(), kVertical), 0.0f, 0.05f);
    EXPECT_NEAR(degreesBetween(emitters(), kVertical), 0.0f, 0.05f);

    r.spray->ChangeNozzle(0);
    r.hold(KeyCode::Mouse0);
    r.frames(1);
    EXPECT_TRUE(r.spray->isSpraying);
    EXPECT_TRUE(fan->watering());
}

// The on-screen Turn button turns the nozzle directly, without stopping the spray; the
// washer's own step pauses for the turn. What the spray control does meanwhile decides
// what runs once the turn is over.
TEST_F(NozzleTurn, AButtonTurnLeavesTheSprayAsTheControlIsWhenItEnds) {
    struct Case {
        const char* name;
        bool releaseDuringTurn;
        bool sprayingAfter;
    };
    const Case cases[] = {
        {"released during the turn -> dry and silent", true, false},
        {"held through the turn -> still spraying", false, true},
    };
    // Both cases share one rig, so the first turns the fan to vertical and the second turns it
    // back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r.hold(KeyCode::Mouse0);
        r.frames(3);
        ASSERT_TRUE(fan->watering());
        rotation().RotateNozzle();
        r.frames(3);
        ASSERT_TRUE(rotation().isRotating);
        if (c.releaseDuringTurn)
            r.release(KeyCode::Mouse0);
        r.frames(2);
        ASSERT_TRUE(rotation().isRotating);
        framesUntilTurned();
        r.frames(2);
        WM_Sound& sound = fan->sound();
        EXPECT_EQ(r.spray->isSpraying, c.sprayingAfter);
        EXPECT_EQ(fan->watering(), c.sprayingAfter);
        EXPECT_EQ(sound.MachineSource->isPlaying(), c.sprayingAfter);
        EXPECT_EQ(sound.DynamicSource->isPlaying(), c.sprayingAfter);
        EXPECT_EQ(r.animation->animState, c.sprayingAfter ? AnimState::Shake : AnimState::Default);
        // Next case starts from rest.
        r.release(KeyCode::Mouse0);
        r.frames(2);
    }
}

TEST(NozzleReach, ShrinksWithTheCameraTiltUpOrDown) {
    engine::test::TestRuntime rt;
    auto& cameraObject = rt.scene().createObject("Camera");
    auto* camera = cameraObject.addComponent<engine::Camera>();
    auto* reach = rt.scene().createObject("Nozzle").addComponent<WM_Raycast>();
    reach->m_PlayerCam = engine::refTo(camera);
    struct Row {
        float pitch;
        float length;
    };
    // The reach falls evenly from 4.45 m when level to 4.0 m at 80 degrees and stays there beyond.
    // At 20 degrees: 4.45 - 0.45 * 20 / 80 = 4.3375. The yaw of 30 must not matter.
    for (const Row& row : {Row{0, 4.45f}, Row{40, 4.225f}, Row{-40, 4.225f}, Row{80, 4.0f},
                           Row{90, 4.0f}, Row{-90, 4.0f}, Row{20, 4.3375f}}) {
        cameraObject.transform().setEulerAngles(Vec3{row.pitch, 30, 0});
        EXPECT_NEAR(reach->DynamicWashLength(), row.length, 1e-3f) << "pitch " << row.pitch;
        EXPECT_FLOAT_EQ(reach->dLength, reach->DynamicWashLength());
    }
    // Without a camera the reach is the level one; a zero tilt range does not divide by 0.
    reach->m_PlayerCam.reset();
    EXPECT_NEAR(reach->DynamicWashLength(), 4.45f, 1e-5f);
    reach->m_PlayerCam = engine::refTo(camera);
    reach->m_PlayerCamTiltAngle = 0.0f;
    cameraObject.transform().setEulerAngles(Vec3{10, 0, 0});
    EXPECT_NEAR(reach->DynamicWashLength(), 4.0f, 1e-5f);
}

}  // namespace
}  // namespace washer::test
