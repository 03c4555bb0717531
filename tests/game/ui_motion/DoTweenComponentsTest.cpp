// The tween components as a scene uses them: play on enable, delay, events, loops, replays,
// and what disabling does to a running or finished animation.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/services/LogCapture.h"
#include "game/ui_motion/DoTweenImage.h"
#include "game/ui_motion/DoTweenPosition.h"
#include "game/ui_motion/DoTweenRotation.h"
#include "game/ui_motion/DoTweenScale.h"
#include "tests/game/ui_motion/UiMotionFixture.h"
#include "tween/TweenService.h"

namespace ui_motion_test {

// The game classes under test.
using namespace game;
namespace {

using engine::Vec2;
using engine::Vec3;

class DoTweenComponentsTest : public UiMotionFixture {
  protected:
    // The tests run at 8 frames a second, so this one-second move advances by (10, 5) per frame
    // and four frames reach (40, 20). Nothing plays until a test enables the component or calls
    // ExecuteTween().
    DoTweenPosition* mover() {
        auto* c = add<DoTweenPosition>();
        c->StartPos = {0, 0, 0};
        c->EndPos = {80, 40, 0};
        c->duration = 1.0f;
        // Only components passed to countEvents() change `starts` and `ends`, so in tests with
        // several components the counts belong to those alone.
        countEvents(*c);
        return c;
    }
    tween::TweenService& tweens() { return tween::TweenService::of(rt.rt()); }
};

void expectAt(Vec2 actual, Vec2 expected, const char* why = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << why;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << why;
}

TEST_F(DoTweenComponentsTest, EnablingPlaysFromTheStartValueToTheEndValue) {
    // A position away from both ends of the move makes the jump to the start value visible.
    rect->anchoredPosition = {300, 300};
    DoTweenPosition* c = mover();
    c->setEnabled(true);
    EXPECT_EQ(c->TargetUI.get(), rect) << "an empty target takes the own rect transform";
    expectAt(local(), {0, 0});  // at the start value at once
    rt.frames(4);
    expectAt(local(), {40, 20});
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 0);
    rt.frames(4);
    expectAt(local(), {80, 40});
    EXPECT_EQ(ends, 1);
    // Another full second, in which a repeated end event would show.
    rt.frames(8);
    EXPECT_EQ(ends, 1) << "raised once";
}

TEST_F(DoTweenComponentsTest, WithADelayTheTargetJumpsAtOnceAndStartIsRaisedLater) {
    rect->anchoredPosition = {300, 300};
    DoTweenPosition* c = mover();
    c->delay = 0.5f;
    c->setEnabled(true);
    expectAt(local(), {0, 0});
    // The delay of 0.5 s is four frames. Three are not enough, and the fourth raises the start
    // event.
    rt.frames(3);
    EXPECT_EQ(starts, 0);
    expectAt(local(), {0, 0});
    rt.frames(1);
    EXPECT_EQ(starts, 1);
    // The delay comes on top of the duration, so the move still takes its full eight frames from
    // here.
    rt.frames(8);
    EXPECT_EQ(ends, 1);
    expectAt(local(), {80, 40});
}

TEST_F(DoTweenComponentsTest, DisablingMidwayRestoresTheStartAndRaisesNoEnd) {
    DoTweenPosition* c = mover();
    c->setEnabled(true);
    rt.frames(4);
    c->setEnabled(false);
    expectAt(local(), {0, 0});
    // The tween is removed from the service as well; otherwise it would go on moving the target
    // after the reset.
    EXPECT_FALSE(tweens().isTweening(element));
    // Longer than the four frames that were left, so a surviving tween would have reached its end
    // and raised the event.
    rt.frames(10);
    EXPECT_EQ(ends, 0);
    expectAt(local(), {0, 0});

    // Also when the object goes inactive rather than the component.
    c->setEnabled(true);
    rt.frames(2);
    element.setActive(false);
    expectAt(local(), {0, 0});
    EXPECT_EQ(ends, 0);
}

TEST_F(DoTweenComponentsTest, DisablingAfterCompletionKeepsTheEndAndReenablingReplays) {
    DoTweenPosition* c = mover();
    c->setEnabled(true);
    // Exactly the duration. The tween has completed, so disabling finds nothing to undo and leaves
    // the end value in place.
    rt.frames(8);
    c->setEnabled(false);
    expectAt(local(), {80, 40});
    c->setEnabled(true);
    expectAt(local(), {0, 0});
    rt.frames(8);
    expectAt(local(), {80, 40});
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 2);
}

TEST_F(DoTweenComponentsTest, DisablingOneComponentKillsTheOthersTweensOnTheSameTarget) {
    DoTweenPosition* position = mover();
    auto* scale = add<DoTweenScale>();
    scale->StartValue = Vec3{1.0f};
    scale->EndValue = Vec3{2.0f};
    scale->duration = 1.0f;
    position->setEnabled(true);
    scale->setEnabled(true);
    rt.frames(4);
    // Tweens are killed by target object, which takes the position tween along. Only the start
    // value of the disabled component is restored, so the position stays at its halfway point.
    scale->setEnabled(false);
    EXPECT_FLOAT_EQ(element.transform().localScale().x, 1.0f) << "its own start value";
    expectAt(local(), {40, 20}, "the position stops where it was");
    rt.frames(8);
    expectAt(local(), {40, 20});
    // The events come from the position tween, which was killed and so did not end.
    EXPECT_EQ(ends, 0);
}

TEST_F(DoTweenComponentsTest, LoopsOnlyWithSetLoopsAndEndlessNeverEnds) {
    DoTweenPosition* c = mover();
    c->loopCount = 3;  // ignored without SetLoops
    c->setEnabled(true);
    rt.frames(8);
    EXPECT_EQ(ends, 1);
    c->setEnabled(false);

    c->SetLoops = true;
    c->loopCount = -1;
    c->loopType = tween::LoopType::Yoyo;
    c->setEnabled(true);
    // Twelve frames are one and a half loops. With Yoyo the second loop runs backwards, so half of
    // it leads back to (40, 20).
    rt.frames(12);
    expectAt(local(), {40, 20}, "half way back");
    rt.frames(100);
    // The one end event is from the single play above; about 14 endless loops have added none.
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(tweens().isTweening(element));
    // An endless tween is always midway, so disabling restores the start value.
    c->setEnabled(false);
    expectAt(local(), {0, 0});
}

TEST_F(DoTweenComponentsTest, ExecutingWhileRunningStartsASecondTweenBesideTheFirst) {
    DoTweenPosition* c = mover();
    c->setEnabled(true);
    rt.frames(4);
    c->ExecuteTween();
    // ExecuteTween() does not stop the tween already running, so two are active on the same
    // target.
    EXPECT_EQ(tweens().activeCount(), 2u);
    rt.frames(4);
    EXPECT_EQ(ends, 1) << "the first one still ran to its end";
    // The second tween began four frames after the first and needs these four to finish.
    rt.frames(4);
    EXPECT_EQ(ends, 2);
    expectAt(local(), {80, 40});
}

TEST_F(DoTweenComponentsTest, WithoutWorkOnEnableOnlyExecuteTweenPlays) {
    rect->anchoredPosition = {300, 300};
    DoTweenPosition* c = mover();
    // Has to be cleared before enabling, which is the moment the component looks at it.
    c->WorkOnEnable = false;
    c->setEnabled(true);
    rt.frames(8);
    expectAt(local(), {300, 300});
    c->setEnabled(false);
    expectAt(local(), {300, 300}, "no tween running: the target stays");
    // The component is disabled here, and an explicit call plays all the same.
    c->ExecuteTween();
    rt.frames(8);
    expectAt(local(), {80, 40});
}

TEST_F(DoTweenComponentsTest, EasesByKindOrCurveAndWorksInWorldSpace) {
    DoTweenPosition* c = mover();
    c->easeType = tween::Ease::InQuad;
    c->setEnabled(true);
    rt.frames(4);
    // InQuad squares the progress: 0.5 * 0.5 = 0.25 of (80, 40) is (20, 10).
    expectAt(local(), {20, 10});
    c->setEnabled(false);

    c->CustomEase = true;
    // A flat curve gives 0.75 at any time, so a single frame already shows (60, 30). InQuad is
    // still set, which proves that the curve takes precedence.
    c->animBehave = engine::AnimationCurve::constant(0, 1, 0.75f);
    c->setEnabled(true);
    rt.frames(1);
    expectAt(local(), {60, 30});
    c->setEnabled(false);

    c->CustomEase = false;
    c->easeType = tween::Ease::Linear;
    c->Local = false;
    c->StartPos = {100, 100, 0};
    c->EndPos = {500, 300, 0};
    c->setEnabled(true);
    EXPECT_NEAR(rect->position().x, 100.0f, 1e-2f) << "screen pixels";
    rt.frames(4);
    // Halfway from (100, 100) to (500, 300) is (300, 200).
    EXPECT_NEAR(rect->position().x, 300.0f, 1e-2f);
    EXPECT_NEAR(rect->position().y, 200.0f, 1e-2f);
}

TEST_F(DoTweenComponentsTest, MovesAnotherTargetAndWarnsWithoutOne) {
    engine::SceneObject& other = rt.scene().createObject("Other", &canvas.transform());
    auto* otherRect = other.addComponent<engine::RectTransform>();
    DoTweenPosition* c = mover();
    c->TargetUI = engine::refTo(otherRect);
    c->setEnabled(true);
    rt.frames(8);
    expectAt(otherRect->localPosition(), {80, 40});

    engine::LogCapture log;
    // This object is created without a rect transform, so there is no own target to fall back on.
    // Enabling, running and disabling all have to cope with that.
    engine::SceneObject& bare = rt.scene().createObject("Bare");
    auto* lost = add<DoTweenPosition>(bare);
    lost->setEnabled(true);
    rt.frames(2);
    lost->setEnabled(false);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "DoTweenPosition on 'Bare'"));
}

TEST_F(DoTweenComponentsTest, GameTimeTweensHoldWhilePaused) {
    DoTweenPosition* c = mover();
    rt->time().setTimeScale(0.0);
    c->setEnabled(true);
    rt.frames(8);
    // Eight frames pass at time scale 0 without progress, and the tween then still needs its full
    // second.
    expectAt(local(), {0, 0});
    rt->time().setTimeScale(1.0);
    rt.frames(8);
    expectAt(local(), {80, 40});

    // A service set to real time plays them at any time scale.
    tweens().setDefaultClock(tween::TweenClock::RealTime);
    // The clock was changed before the next tween starts, so that tween picks it up and gets
    // halfway in four frames despite the pause.
    rt->time().setTimeScale(0.0);
    c->ExecuteTween();
    rt.frames(4);
    expectAt(local(), {40, 20});
}

TEST_F(DoTweenComponentsTest, RotationAndScaleFollowTheSameRules) {
    auto* turn = add<DoTweenRotation>();
    auto* grow = add<DoTweenScale>();
    turn->EndValue = engine::quatFromEulerDegrees({0, 0, 90});
    turn->duration = 1.0f;
    turn->SetLoops = true;
    turn->loopCount = 2;
    turn->loopType = tween::LoopType::Incremental;
    countEvents(*turn);
    turn->setEnabled(true);
    // Two loops of eight frames. Incremental starts the second loop where the first one ended, so
    // 90 degrees twice gives 180.
    rt.frames(16);
    const engine::Quat half = engine::quatFromEulerDegrees({0, 0, 180});
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(element.transform().localRotation(), half)), 1.0f, 1e-4f);
    EXPECT_EQ(ends, 1);

    grow->StartValue = Vec3{0.0f};
    grow->EndValue = Vec3{1.0f};
    grow->duration = 1.0f;
    grow->easeType = tween::Ease::OutQuad;
    grow->setEnabled(true);
    EXPECT_FLOAT_EQ(element.transform().localScale().y, 0.0f);
    rt.frames(4);
    // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(element.transform().localScale().y, 0.75f);
    turn->ExecuteTween();
    rt.frames(2);
    // The scale tween has run six of its eight frames, so disabling still counts as midway: it
    // restores scale 0 and kills the rotation on the same object. Two frames have turned that by
    // 22.5 degrees, and the dot product with the identity is the cosine of half that angle.
    grow->setEnabled(false);
    EXPECT_FLOAT_EQ(element.transform().localScale().y, 0.0f);
    EXPECT_NEAR(std::abs(glm::dot(element.transform().localRotation(), engine::kIdentityRotation)),
                std::cos(glm::radians(22.5f) / 2.0f), 1e-4f)
        << "the rotation was killed too, a quarter of the way through its first loop";
}

TEST_F(DoTweenComponentsTest, ImageFollowsItsCurveAndRestoresItsColour) {
    auto* fade = add<DoTweenImage>();
    fade->StartValue = {1, 1, 1, 0};
    fade->EndValue = {1, 1, 1, 1};
    fade->duration = 1.0f;
    fade->animBehave = engine::AnimationCurve::linear(0, 0, 1, 1);
    countEvents(*fade);
    auto* image = element.getComponent<engine::Image>();
    fade->setEnabled(true);
    // An empty image target is filled with the image on the component's own object.
    EXPECT_EQ(fade->TargetImg.get(), image);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    rt.frames(2);
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    fade->setEnabled(false);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    EXPECT_EQ(ends, 0);

    fade->animBehave = engine::AnimationCurve::easeInOut(0, 0, 1, 1);
    fade->setEnabled(true);
    rt.frames(4);
    // The ease-in-out curve is symmetric, so its value at half time is 0.5.
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
    rt.frames(4);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    EXPECT_EQ(ends, 1);
}

TEST_F(DoTweenComponentsTest, AuthoringOperationsCopyAndApplyTheValues) {
    auto* c = add<DoTweenPosition>();
    rect->anchoredPosition = {12, 34};
    // The Set calls copy the target's current value into the component and the Reset calls write
    // it back. Neither needs the component to be enabled or a tween to run.
    c->SetStartValue();
    rect->anchoredPosition = {56, 78};
    c->SetEndValue();
    EXPECT_FLOAT_EQ(c->StartPos.x, 12.0f);
    EXPECT_FLOAT_EQ(c->EndPos.y, 78.0f);
    c->ResetToInitialValue();
    expectAt(local(), {12, 34});
    c->ResetToEndValue();
    expectAt(local(), {56, 78});

    auto* s = add<DoTweenScale>();
    element.transform().setLocalScale(Vec3{3.0f});
    s->SetEndValue();
    // The start value was not set here, so this applies its default scale of 1.
    s->ResetToInitialValue();
    EXPECT_FLOAT_EQ(element.transform().localScale().z, 1.0f);
    s->ResetToEndValue();
    EXPECT_FLOAT_EQ(element.transform().localScale().z, 3.0f);

    auto* r = add<DoTweenRotation>();
    element.transform().setLocalEulerAngles({0, 0, 30});
    r->SetStartValue();
    // Clearing the rotation first means that the 30 degrees can only come from the stored start
    // value.
    element.transform().setLocalRotation(engine::kIdentityRotation);
    r->ResetToInitialValue();
    EXPECT_NEAR(element.transform().localEulerAngles().z, 30.0f, 1e-3f);
}

}  // namespace
}  // namespace ui_motion_test
