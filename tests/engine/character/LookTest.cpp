// Looking around: body yaw, camera pitch and its limits, the camera look-up, smoothing and
// placement from outside.

#include "tests/engine/character/CharacterScene.h"

namespace engine::test {
namespace {

class LookTest : public CharacterScene {
  protected:
    FirstPersonController& body() {
        floor();
        FirstPersonController& c = player();
        rt.frames(1);
        return c;
    }
};

TEST_F(LookTest, MouseXTurnsTheBodyAndMouseYTiltsTheCamera) {
    FirstPersonController& c = body();
    Transform* eye = c.cameraTransform();
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->object().name(), "Eye");
    c.lookSensitivity = 3.0f;
    rt.input().setAxis("Mouse X", 5.0f);
    rt.input().setAxis("Mouse Y", 2.0f);  // up
    rt.frames(2);
    EXPECT_NEAR(c.transform().eulerAngles().y, 30.0f, 1e-3f);
    EXPECT_NEAR(c.pitch(), -12.0f, 1e-3f);
    // The body only turns about the vertical; the camera only tilts.
    EXPECT_NEAR(c.transform().up().y, 1.0f, 1e-5f);
    EXPECT_NEAR(eye->localEulerAngles().y, 0.0f, 1e-3f);
    EXPECT_NEAR(eye->eulerAngles().y, 30.0f, 1e-3f);
    EXPECT_NEAR(eye->eulerAngles().x, 360.0f - 12.0f, 1e-3f);
}

TEST_F(LookTest, InvertedLookTiltsTheOtherWayAndTurnsAsBefore) {
    FirstPersonController& c = body();
    c.lookSensitivity = 3.0f;
    c.invertLook = true;
    rt.input().setAxis("Mouse X", 5.0f);
    rt.input().setAxis("Mouse Y", 2.0f);  // up, which now looks down
    rt.frames(2);
    EXPECT_NEAR(c.transform().eulerAngles().y, 30.0f, 1e-3f);
    EXPECT_NEAR(c.pitch(), 12.0f, 1e-3f);
    // Switched back while playing: the next frame tilts the usual way.
    c.invertLook = false;
    rt.frames(1);
    EXPECT_NEAR(c.pitch(), 6.0f, 1e-3f);
}

TEST_F(LookTest, PitchStopsAtTheLimitBothWays) {
    FirstPersonController& c = body();
    rt.input().setAxis("Mouse Y", 10.0f);  // 20 degrees up per frame
    rt.frames(10);
    const Transform& eye = *c.cameraTransform();
    EXPECT_NEAR(c.pitch(), -80.0f, 1e-3f);
    EXPECT_NEAR(eye.localEulerAngles().x, 280.0f, 1e-3f);
    EXPECT_GT(eye.up().y, 0.0f) << "tipped over backwards";
    rt.input().setAxis("Mouse Y", -10.0f);
    rt.frames(20);
    EXPECT_NEAR(c.pitch(), 80.0f, 1e-3f);
    EXPECT_NEAR(eye.localEulerAngles().x, 80.0f, 1e-3f);
    EXPECT_GT(eye.up().y, 0.0f) << "tipped over forwards";
    // Back from the limit at once, not after unwinding anything.
    rt.input().setAxis("Mouse Y", 5.0f);
    rt.frames(1);
    EXPECT_NEAR(c.pitch(), 70.0f, 1e-3f);
}

TEST_F(LookTest, StartsFromAPitchSetFromOutside) {
    FirstPersonController& c = body();
    // As the gameplay handler does when it places the player: the camera takes a start pitch.
    c.cameraTransform()->setLocalEulerAngles({25, 0, 0});
    rt.input().setAxis("Mouse Y", 1.0f);
    rt.frames(1);
    EXPECT_NEAR(c.pitch(), 23.0f, 1e-3f);
}

TEST_F(LookTest, NoLookWhilePausedOrWithInputOff) {
    FirstPersonController& c = body();
    rt.input().setAxis("Mouse X", 5.0f);
    rt.input().setAxis("Mouse Y", 5.0f);
    rt->time().setTimeScale(0.0);
    rt.frames(3);
    c.DisableInput();
    rt->time().setTimeScale(1.0);
    rt.frames(3);
    EXPECT_NEAR(c.transform().eulerAngles().y, 0.0f, 1e-3f);
    EXPECT_NEAR(c.pitch(), 0.0f, 1e-3f);
}

TEST_F(LookTest, UsesTheCameraObjectItIsGivenOverTheFirstChildCamera) {
    FirstPersonController& c = body();
    SceneObject& other = rt.scene().createObject("Other", &c.transform());
    c.camera = other.ref();
    rt.input().setAxis("Mouse Y", 5.0f);
    rt.frames(1);
    EXPECT_EQ(c.cameraObject(), &other);
    EXPECT_NEAR(c.pitch(), -10.0f, 1e-3f);
    EXPECT_NEAR(rt->findObject("Eye")->transform().localEulerAngles().x, 0.0f, 1e-3f);

    // No camera at all: turning still works, tilting is off.
    CharacterWorld bare;
    SceneObject& lone = bare.rt.scene().createObject("Lone");
    auto* alone = lone.addComponent<FirstPersonController>();
    bare.rt.input().setAxis("Mouse X", 5.0f);
    bare.rt.input().setAxis("Mouse Y", 5.0f);
    bare.rt.frames(1);
    EXPECT_EQ(alone->cameraObject(), nullptr);
    EXPECT_NEAR(alone->pitch(), 0.0f, 1e-5f);
    EXPECT_NEAR(lone.transform().eulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(LookTest, ShowsTheBodyBetweenPhysicsStepsEveryFrame) {
    floor();
    FirstPersonController& c = player();
    settle(c);
    rt.driver().setFrameTime(1.0 / 120.0);
    rt.input().press(KeyCode::W);
    rt.frames(12);
    float shown = c.transform().position().z;
    for (int frame = 0; frame < 60; ++frame) {
        rt.frames(1);
        const float now = c.transform().position().z;
        EXPECT_GT(now, shown) << "frame " << frame;         // moves every frame, not every other
        EXPECT_LE(now, c.feet().z + 1e-5f);                 // never ahead of the physics
        EXPECT_GE(now, c.feet().z - 2.5f * 0.02f - 1e-5f);  // at most one step behind
        shown = now;
    }

    c.interpolate = false;
    rt.frames(1);
    EXPECT_FLOAT_EQ(c.transform().position().z, c.feet().z);
}

TEST_F(LookTest, TakesOverAPlacementFromOutsideInTheSameFrame) {
    floor();
    box("Far floor", {50, -0.5f, 50}, {10, 1, 10});
    FirstPersonController& c = player();
    settle(c);
    rt.input().press(KeyCode::W);
    rt.frames(10);
    // Placed between frames, as the gameplay handler does on its first frame.
    c.transform().setPosition({50, 0, 50});
    c.transform().setEulerAngles({0, -90, 0});  // facing -X
    rt.driver().setFrameTime(1.0 / 120.0);
    rt.frames(1);  // shown where it was put (or at most one physics step on from there)
    EXPECT_NEAR(c.transform().position().x, 50.0f, 2.5f * 0.02f + 1e-4f);
    EXPECT_FLOAT_EQ(c.transform().position().z, 50.0f);
    seconds(1.0);
    EXPECT_NEAR(c.feet().x, 50.0f - 2.5f, 0.03f);
    EXPECT_NEAR(c.feet().z, 50.0f, 1e-3f);
    EXPECT_TRUE(c.isGrounded());
}

}  // namespace
}  // namespace engine::test
