/*
 * Runs coroutine routines on a component inside a real frame loop and checks when they resume and
 * what ends them. A test hands a script to makeWaiter, the Waiter starts it in onStart during the
 * first frame, and the routine records frame numbers in marks as it goes. The tests then change
 * the time scale, the enabled or active state, or the object's life, and compare marks and
 * routineCount with what should be left.
 */
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/routine/Waits.h"
#include "engine/services/LogCapture.h"

namespace engine::test {
namespace {

// Runs one routine chosen by the test and records the frames at which it passed each wait.
class Waiter : public Component {
    KORVANE_COMPONENT(Waiter)
    std::vector<std::int64_t> marks;
    // May be empty: the Waiter then starts nothing itself and the test starts routines by hand.
    std::function<Routine(Waiter&)> script;
    bool startOnStart = true;

    void mark() { marks.push_back(runtime().frameCount()); }

  protected:
    void onStart() override {
        if (startOnStart && script)
            startRoutine(script(*this));
    }
};

class RoutineIntegrationTest : public ::testing::Test {
  protected:
    // The script is set after the component was added, which is early enough because onStart waits
    // for the next frame. The returned reference ends with the object.
    Waiter& makeWaiter(std::function<Routine(Waiter&)> script) {
        auto* w = rt.scene().createObject("W").addComponent<Waiter>();
        w->script = std::move(script);
        return *w;
    }
    TestRuntime rt;
};

// The coroutine keeps only a reference to the Waiter, so the Waiter must outlive it; seconds is
// copied into the coroutine's frame.
Routine gameSeconds(Waiter& w, double seconds) {
    w.mark();
    co_await WaitSeconds{seconds};
    w.mark();
}

Routine realSeconds(Waiter& w, double seconds) {
    w.mark();
    co_await WaitRealSeconds{seconds};
    w.mark();
}

TEST_F(RoutineIntegrationTest, GameTimeWaitsStandStillWhilePausedAndRealTimeWaitsDoNot) {
    // The lambda is no coroutine itself, it only calls one, so nothing in the routine depends on
    // the lambda staying alive.
    auto& game = makeWaiter([](Waiter& w) { return gameSeconds(w, 0.5); });
    auto& real = makeWaiter([](Waiter& w) { return realSeconds(w, 0.5); });
    // One frame at normal speed lets both routines start and set their first mark at frame 1.
    rt.frames(1);
    rt->time().setTimeScale(0.0);
    rt.frames(120);
    EXPECT_EQ(game.marks.size(), 1u);
    ASSERT_EQ(real.marks.size(), 2u);
    // Started at frame 1; 0.5 s at 1/60 s per frame is 30 frames later.
    EXPECT_EQ(real.marks[1], 31);

    rt->time().setTimeScale(1.0);
    rt.frames(30);
    ASSERT_EQ(game.marks.size(), 2u);
    // Frames 2 to 121 added no game time. The full 0.5 s is still to wait, which takes 30 frames
    // from there and ends at frame 151.
    EXPECT_EQ(game.marks[1], 121 + 30);
}

Routine untilFlag(Waiter& w, const bool* flag) {
    // The condition reads through the pointer, so the test's flag must live until this wait is
    // over.
    co_await WaitUntil{[flag] { return *flag; }};
    w.mark();
    co_await NextFrame{};
    w.mark();
    co_await WaitEndOfFrame{};
    w.mark();
}

TEST_F(RoutineIntegrationTest, ConditionNextFrameAndEndOfFrameWaits) {
    bool flag = false;
    auto& w = makeWaiter([&flag](Waiter& self) { return untilFlag(self, &flag); });
    rt.frames(5);
    EXPECT_TRUE(w.marks.empty());
    flag = true;
    rt.frames(1);  // frame 6: condition seen after the updates
    rt.frames(1);  // frame 7: next frame, then its end
    // The end-of-frame wait resumes in the same frame that began it, hence 7 twice.
    EXPECT_EQ(w.marks, (std::vector<std::int64_t>{6, 7, 7}));
    EXPECT_EQ(w.routineCount(), 0u);
}

Routine forever(Waiter& w) {
    while (true) {
        w.mark();
        co_await NextFrame{};
    }
}

TEST_F(RoutineIntegrationTest, RoutinesEndWhenTheObjectGoesInactiveButNotWhenOnlyDisabled) {
    auto& w = makeWaiter([](Waiter& self) { return forever(self); });
    rt.frames(3);
    EXPECT_EQ(w.marks.size(), 3u);
    w.setEnabled(false);
    rt.frames(2);
    EXPECT_EQ(w.marks.size(), 5u);  // still running while disabled
    w.object().setActive(false);
    EXPECT_EQ(w.routineCount(), 0u);
    // Ended routines do not come back on reactivation, and onStart does not run a second time, so
    // marks stays at 5.
    w.object().setActive(true);
    rt.frames(2);
    EXPECT_EQ(w.marks.size(), 5u);
}

TEST_F(RoutineIntegrationTest, StoppingOneOrAllAndDestructionEndRoutines) {
    auto& w = makeWaiter({});
    rt.frames(1);
    const RoutineId a = w.startRoutine(forever(w));
    const RoutineId b = w.startRoutine(forever(w));
    EXPECT_EQ(w.routineCount(), 2u);
    EXPECT_TRUE(w.stopRoutine(a));
    EXPECT_FALSE(w.isRoutineRunning(a));
    EXPECT_TRUE(w.isRoutineRunning(b));
    w.stopAllRoutines();
    EXPECT_EQ(w.routineCount(), 0u);

    w.startRoutine(forever(w));
    rt->destroy(w.object());
    rt.frames(1);  // destroyed at the end of this frame, frame freed with it (checked by ASan)
    EXPECT_EQ(rt.scene().objectCount(), 0u);
}

TEST_F(RoutineIntegrationTest, StartingOnAnInactiveObjectIsRefused) {
    LogCapture log;
    auto& w = makeWaiter({});
    w.object().setActive(false);
    // A refused start returns an id that converts to false.
    EXPECT_FALSE(w.startRoutine(forever(w)));
    EXPECT_TRUE(log.contains("is inactive; the routine does not start"));
}

Routine deactivateSelf(Waiter& w) {
    w.mark();
    co_await NextFrame{};
    w.object().setActive(false);  // ends this very routine; must be safe
    // Still runs, since the coroutine goes on until it next suspends. The mark after the following
    // wait is never reached, which leaves two marks.
    w.mark();
    co_await NextFrame{};
    w.mark();
}

TEST_F(RoutineIntegrationTest, ARoutineThatDeactivatesItsOwnObjectEndsSafely) {
    auto& w = makeWaiter([](Waiter& self) { return deactivateSelf(self); });
    rt.frames(4);
    EXPECT_EQ(w.marks.size(), 2u);
    EXPECT_EQ(w.routineCount(), 0u);
}

Routine throwing(Waiter& w) {
    co_await NextFrame{};
    w.mark();
    // The exception must not leave the frame loop: it is logged with the component class, the
    // object name and this text.
    throw std::runtime_error("bad wash");
}

TEST_F(RoutineIntegrationTest, AFailingRoutineIsLoggedAndEnds) {
    LogCapture log;
    auto& w = makeWaiter([](Waiter& self) { return throwing(self); });
    rt.frames(3);
    EXPECT_EQ(w.marks.size(), 1u);
    EXPECT_EQ(w.routineCount(), 0u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Waiter.routine on 'W' failed: bad wash"));
}

}  // namespace
}  // namespace engine::test
