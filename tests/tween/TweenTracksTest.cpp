// What each kind of tween drives: rotations along the short way (local and world), UI
// elements by their rect, image colours.

#include <gtest/gtest.h>

#include "engine/services/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/TestRuntime.h"
#include "tween/TransformValues.h"
#include "tween/TweenService.h"

namespace tween {
namespace {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

float degreesBetween(const Quat& a, const Quat& b) {
    // b * conjugate(a) is the turn that leads from a to b, the conjugate being the inverse for
    // unit quaternions. Normalising keeps rounding from pushing w past 1, where the angle would be
    // undefined.
    return glm::degrees(glm::angle(glm::normalize(b * glm::conjugate(a))));
}

class TweenTracksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt.driver().setFrameTime(0.125);
        // Matters to the canvas test, whose world positions are in screen pixels.
        rt->app().setScreenSize(800, 600);
    }
    TweenService& service() { return TweenService::of(rt.rt()); }

    engine::test::TestRuntime rt;
};

TEST_F(TweenTracksTest, RotatesLocallyTheShortWayAndIncrementsByTheSameTurn) {
    engine::SceneObject& o = rt.scene().createObject("Door");
    const Quat quarter = engine::quatFromEulerDegrees({0, 90, 0});
    // The second loop must add another quarter turn to the first, not repeat it from the start.
    service().rotateLocal(o, quarter, 1.0f).setLoops(2, LoopType::Incremental);
    rt.frames(4);
    EXPECT_NEAR(degreesBetween(engine::kIdentityRotation, o.transform().localRotation()), 45.0f,
                1e-3f);
    // Sixteen frames in all, two loops of 1 s, so 90 + 90 degrees.
    rt.frames(12);
    const Quat half = engine::quatFromEulerDegrees({0, 180, 0});
    EXPECT_NEAR(degreesBetween(half, o.transform().localRotation()), 0.0f, 1e-2f)
        << "two quarter turns";

    // Ending at -q is the same rotation: no long way round.
    engine::SceneObject& p = rt.scene().createObject("Lid");
    // Negating all four components leaves the rotation as it is but points the quaternion the
    // opposite way. Interpolating towards it without flipping the sign would turn 270 degrees the
    // other way and stand at 135 after four frames, not 45.
    service().rotateLocal(p, -quarter, 1.0f);
    rt.frames(4);
    EXPECT_NEAR(degreesBetween(engine::kIdentityRotation, p.transform().localRotation()), 45.0f,
                1e-3f);
}

TEST_F(TweenTracksTest, WorldRotationAndPositionUnderATurnedParent) {
    engine::SceneObject& parent = rt.scene().createObject("Parent");
    // The parent is both turned and shifted so that local and world values differ; a track that
    // wrote the world target into the local transform would miss it.
    parent.transform().setLocalRotation(engine::quatFromEulerDegrees({0, 90, 0}));
    parent.transform().setLocalPosition({5, 0, 0});
    engine::SceneObject& child = rt.scene().createObject("Child", &parent.transform());
    const Quat target = engine::quatFromEulerDegrees({30, 0, 0});
    service().rotate(child, target, 1.0f);
    // Both tweens run on the child at once, and each must leave the other's part of the transform
    // alone.
    service().move(child, {0, 2, 0}, 1.0f);
    rt.frames(8);
    EXPECT_NEAR(degreesBetween(target, child.transform().rotation()), 0.0f, 1e-2f);
    const Vec3 world = child.transform().position();
    EXPECT_NEAR(world.x, 0.0f, 1e-4f);
    EXPECT_NEAR(world.y, 2.0f, 1e-4f);
    EXPECT_NEAR(world.z, 0.0f, 1e-4f);
}

TEST_F(TweenTracksTest, MovesUiElementsByTheirRectLocalInCanvasUnitsWorldInPixels) {
    engine::SceneObject& canvas = rt.scene().createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::SceneObject& panel = rt.scene().createObject("Panel", &canvas.transform());
    auto* rect = panel.addComponent<engine::RectTransform>();
    rect->anchoredPosition = {10, 20};
    // Read after anchoredPosition is set, so the target is an offset from the real start. Adding
    // 80 and -40 must shift anchoredPosition by the same amounts: from 10, 20 through 50, 0 to 90,
    // -20.
    const Vec2 startLocal = rect->localPosition();

    service().moveLocal(panel, {startLocal.x + 80, startLocal.y - 40, 0}, 1.0f);
    rt.frames(4);
    EXPECT_NEAR(rect->anchoredPosition.x, 50.0f, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition.y, 0.0f, 1e-3f);
    rt.frames(4);
    EXPECT_NEAR(rect->anchoredPosition.x, 90.0f, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition.y, -20.0f, 1e-3f);

    // Starts after the first move has completed, so the two never write to the rect in the same
    // frame; 0.5 s is four frames.
    service().move(panel, {700, 100, 0}, 0.5f);
    rt.frames(4);
    EXPECT_NEAR(rect->position().x, 700.0f, 1e-2f);
    EXPECT_NEAR(rect->position().y, 100.0f, 1e-2f);
    // With false, TransformValues gives the world position, and it must agree with the rect's own.
    EXPECT_NEAR(TransformValues::position(panel, false).x, 700.0f, 1e-2f);
}

TEST_F(TweenTracksTest, ChangesAllFourColourChannels) {
    engine::SceneObject& o = rt.scene().createObject("Fade");
    auto* image = o.addComponent<engine::Image>();
    image->color = {1, 0, 0, 0};
    // Red falls while the others rise, and blue ends at 0.5, so swapped channels would show: after
    // a quarter blue is 0.125 and green 0.25.
    service().color(*image, {0, 1, 0.5f, 1}, 1.0f).setLoops(2, LoopType::Yoyo);
    rt.frames(2);
    EXPECT_FLOAT_EQ(image->color.r, 0.75f);
    EXPECT_FLOAT_EQ(image->color.g, 0.25f);
    EXPECT_FLOAT_EQ(image->color.b, 0.125f);
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    rt.frames(14);
    // Compared exactly: the yoyo must end on the start colour itself, with no rounding left over.
    EXPECT_EQ(image->color, (engine::Color{1, 0, 0, 0})) << "back at the start after the yoyo";
}

}  // namespace
}  // namespace tween
