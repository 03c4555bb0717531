// Tweens on the runtime's clock: timing, delay, loops of each kind, callbacks, kills, clocks
// and targets that go away. Frames are 1/8 s so a 1 s tween takes exactly eight of them.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/CaseName.h"
#include "tween/TweenService.h"

namespace tween {
namespace {

using engine::Vec3;

// Starts a scale tween from its first per-frame step.
class Starter : public engine::Component {
    KORVANE_COMPONENT(Starter)
    int* starts = nullptr;

  protected:
    // Runs inside the frame, unlike the other tests' calls, which make their tweens between
    // frames. The pointer `starts` must be set before the first frame, because the start callback
    // writes through it.
    void onUpdate() override {
        if (started_)
            return;
        // Without this flag every frame would add another scale tween and another count to starts.
        started_ = true;
        TweenService::of(runtime()).scale(object(), {2, 2, 2}, 1.0f).onStart([this] { ++*starts; });
    }

  private:
    bool started_ = false;
};

// Each test gets its own runtime, and with it its own tween service, clock and counters, so no
// tween carries over from one test to the next.
class TweenServiceTest : public ::testing::Test {
  protected:
    // An eighth is exact in binary, so eight frames add up to exactly 1 s and a tween ends on a
    // known frame rather than one later.
    void SetUp() override { rt.driver().setFrameTime(0.125); }

    TweenService& service() { return TweenService::of(rt.rt()); }
    float x() const { return object.transform().localPosition().x; }

    // Must be declared before `object`, which is made in this runtime's scene while the members
    // are being initialised.
    engine::test::TestRuntime rt;
    engine::SceneObject& object = rt.scene().createObject("Mover");
    int starts = 0;
    int completions = 0;
};

TEST_F(TweenServiceTest, MovesFromTheCurrentValueToTheEndAndCompletesOnce) {
    object.transform().setLocalPosition({2, 5, 0});
    service().moveLocal(object, {10, 5, 0}, 1.0f).onStart([this] { ++starts; }).onComplete([this] {
        ++completions;
    });
    // A tween counts as active from the moment it is made, before any frame has run and before
    // onStart.
    EXPECT_TRUE(service().isTweening(object));

    rt.frames(4);
    // 2 + (10 - 2) * 0.5 = 6, so a tween with no ease set runs linearly.
    EXPECT_FLOAT_EQ(x(), 6.0f) << "half way, linear";
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completions, 0);
    rt.frames(4);
    EXPECT_FLOAT_EQ(x(), 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(service().isTweening(object));
    EXPECT_EQ(service().activeCount(), 0u) << "discarded when complete";

    // Moves the object by hand so that a late write by the finished tween would show up as a
    // changed x.
    object.transform().setLocalPosition({0, 0, 0});
    rt.frames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(x(), 0.0f) << "a finished tween no longer writes";
}

TEST_F(TweenServiceTest, EasesByKindOrByCurve) {
    engine::SceneObject& other = rt.scene().createObject("Other");
    service().moveLocal(object, {8, 0, 0}, 1.0f).setEase(Ease::InQuad);
    service().moveLocal(other, {8, 0, 0}, 1.0f).setEase(engine::AnimationCurve::linear(0, 0, 1, 2));
    // This curve climbs from 0 to 2 over the duration, twice as steep as a linear ease, so it
    // reaches 0.5 after a quarter of the time.
    rt.frames(2);
    EXPECT_FLOAT_EQ(x(), 0.5f) << "8 * 0.25^2";
    EXPECT_FLOAT_EQ(other.transform().localPosition().x, 4.0f) << "8 * curve(0.25) = 8 * 0.5";
    rt.frames(6);
    // The last write is 8 * 2: eased progress is neither cut off at 1 nor replaced by the end
    // value when the tween completes.
    EXPECT_FLOAT_EQ(other.transform().localPosition().x, 16.0f)
        << "the curve's own end value, even past 1";
}

TEST_F(TweenServiceTest, DelayWaitsThenStartsFromWhereTheTargetIsThen) {
    service()
        .moveLocal(object, {8, 0, 0}, 1.0f)
        .setDelay(0.5f)
        .onStart([this] { ++starts; })
        .onComplete([this] { ++completions; });
    // Three frames are 0.375 s, still inside the delay, so neither the callback nor a write to the
    // position may have happened.
    rt.frames(3);
    EXPECT_EQ(starts, 0);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    object.transform().setLocalPosition({4, 0, 0});  // moved during the delay
    rt.frames(1);
    EXPECT_EQ(starts, 1) << "after 0.5 s";
    // The fourth frame brings the clock to exactly 0.5 s. That uses up the delay and leaves no
    // time for the move, so x is still the start value just read.
    EXPECT_FLOAT_EQ(x(), 4.0f);
    rt.frames(4);
    EXPECT_FLOAT_EQ(x(), 6.0f) << "from 4 to 8, half way";
    rt.frames(4);
    EXPECT_EQ(completions, 1) << "delay + duration = 1.5 s";
    EXPECT_EQ(starts, 1);
}

// One row of the loop table. A negative count means endless. The name becomes the gtest case name,
// so it must be unique in the table.
struct LoopCase {
    std::string name;
    LoopType type;
    int count;
    int frames;
    float expectedX;
    bool stillActive;
};
// Used for failure output only; the suite takes its case names from the `name` field.
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.name << ": " << c.count << " " << engine::test::enumName(c.type) << " loops, after "
        << c.frames << " frames at x " << c.expectedX << (c.stillActive ? ", running" : ", done");
}

// Joins the shared fixture with WithParamInterface instead of TestWithParam, since the latter
// would bring in a second ::testing::Test base.
class TweenLoopTest : public TweenServiceTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, PlaysItsLoops) {
    const LoopCase& c = GetParam();
    service().moveLocal(object, {8, 0, 0}, 1.0f).setLoops(c.count, c.type).onComplete([this] {
        ++completions;
    });
    rt.frames(c.frames);
    // After 10 frames, 1.25 s, the second loop is a quarter done: Restart gives 8 * 0.25 = 2, Yoyo
    // runs back to 8 - 2 = 6 and Incremental goes on to 8 + 2 = 10. EndlessYoyo at 74 frames is
    // 9.25 loops in; the tenth loop runs backwards, so x is 6 again.
    EXPECT_FLOAT_EQ(x(), c.expectedX);
    EXPECT_EQ(service().isTweening(object), c.stillActive);
    // onComplete belongs to the whole tween, not to a loop: it fires once after the last one, and
    // never while loops remain.
    EXPECT_EQ(completions, c.stillActive ? 0 : 1);
}

// From 0 to 8 over 1 s (8 frames a loop).
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(LoopCase{"RestartSecondLoop", LoopType::Restart, 3, 10, 2.0f, true},
                      LoopCase{"RestartDone", LoopType::Restart, 3, 24, 8.0f, false},
                      LoopCase{"YoyoBackwards", LoopType::Yoyo, 3, 10, 6.0f, true},
                      LoopCase{"YoyoEvenEndsAtStart", LoopType::Yoyo, 2, 16, 0.0f, false},
                      LoopCase{"YoyoOddEndsAtEnd", LoopType::Yoyo, 3, 24, 8.0f, false},
                      LoopCase{"IncrementalContinues", LoopType::Incremental, 3, 10, 10.0f, true},
                      LoopCase{"IncrementalDone", LoopType::Incremental, 2, 16, 16.0f, false},
                      LoopCase{"EndlessRestart", LoopType::Restart, -1, 100, 4.0f, true},
                      LoopCase{"EndlessYoyo", LoopType::Yoyo, -1, 74, 6.0f, true},
                      LoopCase{"EndlessIncremental", LoopType::Incremental, -1, 20, 20.0f, true},
                      LoopCase{"ZeroCountIsOnce", LoopType::Restart, 0, 8, 8.0f, false},
                      LoopCase{"OneIsOnce", LoopType::Yoyo, 1, 8, 8.0f, false}),
    engine::test::NameFromField<&LoopCase::name>{});

TEST_F(TweenServiceTest, KillByTargetStopsWithoutCompletingAndLeavesOthersRunning) {
    engine::SceneObject& other = rt.scene().createObject("Other");
    engine::SceneObject& badge = rt.scene().createObject("Badge");
    auto* image = badge.addComponent<engine::Image>();
    image->color = engine::Color::black();
    service().moveLocal(object, {8, 0, 0}, 1.0f).onComplete([this] { ++completions; });
    service().scale(object, {3, 3, 3}, 1.0f).onComplete([this] { ++completions; });
    service().color(*image, engine::Color::white(), 1.0f);
    service().moveLocal(other, {8, 0, 0}, 1.0f);
    rt.frames(4);

    // Both the move and the scale tween were made on this object, so the count is 2.
    EXPECT_EQ(service().killAll(object), 2);
    EXPECT_EQ(service().killAll(badge), 0) << "its colour tween targets the image";
    EXPECT_FALSE(service().isTweening(object));
    // A tween is matched by exactly what it was made for: the colour tween belongs to the Image
    // component, not to the scene object that carries it.
    EXPECT_TRUE(service().isTweening(*image));
    EXPECT_TRUE(service().isTweening(other));
    // Eight more frames would have finished the killed tweens, so the unchanged values and the
    // zero completions show that they are gone, not just paused.
    rt.frames(8);
    EXPECT_FLOAT_EQ(x(), 4.0f) << "stays where it was killed";
    // Scale went from 1 towards 3 and was stopped half way.
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 2.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(other.transform().localPosition().x, 8.0f);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    EXPECT_EQ(service().killAll(object), 0);
}

TEST_F(TweenServiceTest, GameTimeStopsWhilePausedRealTimeRuns) {
    engine::SceneObject& menu = rt.scene().createObject("Menu");
    service().moveLocal(object, {8, 0, 0}, 1.0f).setDelay(0.25f).onStart([this] { ++starts; });
    service().moveLocal(menu, {8, 0, 0}, 1.0f).setClock(TweenClock::RealTime);
    // With a scale of 0 no game time passes, while the RealTime tween still gets 0.125 s a frame
    // and is half way after four.
    rt->time().setTimeScale(0.0);
    rt.frames(4);
    EXPECT_EQ(starts, 0) << "the delay is game time too";
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_FLOAT_EQ(menu.transform().localPosition().x, 4.0f);

    rt->time().setTimeScale(0.5);
    rt.frames(4);  // 0.25 s of game time: the delay
    EXPECT_EQ(starts, 1);
    // At half speed four frames are 0.25 s of game time, and the delay is already used up, so x is
    // 8 * 0.25 = 2.
    rt.frames(4);
    EXPECT_FLOAT_EQ(x(), 2.0f) << "a quarter of the way at half speed";
}

TEST_F(TweenServiceTest, DefaultClockAppliesToNewTweens) {
    service().setDefaultClock(TweenClock::RealTime);
    // The reference is read before any frame runs, because the service discards a tween once it
    // completes.
    Tween& tween = service().moveLocal(object, {8, 0, 0}, 1.0f);
    EXPECT_EQ(tween.clock(), TweenClock::RealTime);
    rt->time().setTimeScale(0.0);
    rt.frames(8);
    EXPECT_FLOAT_EQ(x(), 8.0f);
}

TEST_F(TweenServiceTest, DestroyedTargetEndsItsTweensQuietly) {
    engine::SceneObject& doomed = rt.scene().createObject("Doomed");
    service().moveLocal(doomed, {8, 0, 0}, 1.0f).onComplete([this] { ++completions; });
    rt.frames(2);
    rt->destroy(doomed);
    // The tween had 0.75 s left, six frames. Ten are enough for it to complete if it had outlived
    // its target.
    rt.frames(10);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(service().activeCount(), 0u);
}

// The callbacks here call back into the service while it is stepping its tweens, so adding and
// killing must both work in the middle of a step.
TEST_F(TweenServiceTest, CallbacksMayKillAndStartTweens) {
    // A completion that replays the tween on the same target.
    int plays = 0;
    // The lambda refers to itself and to `plays` by reference, so both must stay alive as long as
    // frames may still run its tweens.
    std::function<void()> replay = [&] {
        // The first completion makes plays 1 and starts a replay, the second makes it 2 and starts
        // another, and the third stops at 3.
        if (++plays < 3)
            service().moveLocal(object, {8, 0, 0}, 1.0f).onComplete(replay);
    };
    object.transform().setLocalPosition({0, 0, 0});
    service().moveLocal(object, {8, 0, 0}, 1.0f).onComplete([&] {
        // Has to come before replay(): the new tween starts from where the object is, and from 8
        // to 8 it would not move at all.
        object.transform().setLocalPosition({0, 0, 0});
        replay();
    });
    rt.frames(8);
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(service().isTweening(object)) << "the replay is running";
    rt.frames(4);
    EXPECT_FLOAT_EQ(x(), 4.0f) << "the replay began the frame after the first completed";

    // A start callback that kills its own tween: no completion, nothing moves.
    engine::SceneObject& other = rt.scene().createObject("Other");
    service()
        .moveLocal(other, {8, 0, 0}, 1.0f)
        .onStart([&] { service().killAll(other); })
        .onComplete([this] { ++completions; });
    rt.frames(10);
    EXPECT_EQ(completions, 0);
    // If the step went on after the kill, its first frame would already have written 8 * 0.125 =
    // 1.
    EXPECT_FLOAT_EQ(other.transform().localPosition().x, 0.0f);
}

TEST_F(TweenServiceTest, ZeroDurationEndsAtOnceAndEndlessOnesDoNotHoldTheFrame) {
    service().moveLocal(object, {8, 0, 0}, 0.0f).onComplete([this] { ++completions; });
    rt.frames(1);
    EXPECT_FLOAT_EQ(x(), 8.0f);
    EXPECT_EQ(completions, 1);

    engine::SceneObject& other = rt.scene().createObject("Other");
    // An endless tween with no duration uses up no time, so looping until the frame's time is
    // spent would never finish. One loop a frame keeps the frame going.
    Tween& endless = service().moveLocal(other, {1, 0, 0}, -3.0f);  // reads as 0
    // Incremental makes the loops countable: each one adds 1 to x, so five frames give 5.
    endless.setLoops(-1, LoopType::Incremental);
    rt.frames(5);
    EXPECT_FLOAT_EQ(other.transform().localPosition().x, 5.0f) << "one loop a frame";
}

TEST_F(TweenServiceTest, TweenMadeDuringAFrameStartsThereWithNoTimePassed) {
    auto* starter = object.addComponent<Starter>();
    starter->starts = &starts;
    rt.frames(1);
    EXPECT_EQ(starts, 1) << "started in the frame it was made";
    // Only time from the next frame on counts. A tween made between frames, as in the other tests,
    // gets a full 0.125 s in its first frame.
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 1.0f) << "no time passed yet";
    rt.frames(4);
    // Four frames after the one that made it, the scale is 1 + (2 - 1) * 0.5.
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 1.5f);
}

}  // namespace
}  // namespace tween
