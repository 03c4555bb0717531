// Routines awaiting routines: the innermost one is what a pass resumes, a parent continues at
// once when its child ends, and a parent's frame owns its child's.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "RoutineHarness.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"

namespace engine::test {
namespace {

// Awaits routines from inside other routines, up to three levels deep, and compares the harness
// log with the frame and stage each step should run at. Only the outermost routine is given to
// start(); the inner ones are handed over through co_await and share its id. Harness time stands
// at frame 0 until frame() or frames() moves the clock and runs both passes. Later cases follow an
// exception from child to parent, and count destroyed probes when a chain is stopped.
Routine child(RoutineHarness* h) {
    h->note("child start");
    co_await WaitEndOfFrame{};
    h->note("child end of frame");
    co_await NextFrame{};
    h->note("child end");
}

Routine parent(RoutineHarness* h) {
    h->note("parent start");
    co_await child(h);
    h->note("parent after child");
    co_await NextFrame{};
    h->note("parent end");
}

TEST(NestedRoutineTest, ChildRunsAtOnceAndParentContinuesInThePassTheChildEnds) {
    RoutineHarness h;
    h.start(parent(&h));
    // Runs both passes of frame 0 without moving the clock, so the child's end-of-frame wait comes
    // due at f0:end; frame() would have stamped it f1:end.
    h.finishFrame();
    h.frames(3);
    EXPECT_EQ(h.log,
              (std::vector<std::string>{"parent start@f0:update", "child start@f0:update",
                                        // The child's own wait decides when the routine resumes.
                                        "child end of frame@f0:end", "child end@f1:after",
                                        "parent after child@f1:after", "parent end@f2:after"}));
    EXPECT_EQ(h.set.count(), 0u);
}

// With frames at 0 the loop is skipped and the body ends without ever suspending.
Routine leaf(RoutineHarness* h, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
    }
    h->note("leaf done");
}

Routine middle(RoutineHarness* h) {
    co_await leaf(h, 2);
    h->note("middle done");
}

Routine outer(RoutineHarness* h) {
    co_await middle(h);
    h->note("outer done");
    // A child that never suspends lets the parent go on in the same step.
    co_await leaf(h, 0);
    h->note("outer after instant child");
    // A default-constructed Routine holds no coroutine, so awaiting it must neither suspend nor
    // fail.
    Routine empty;
    co_await std::move(empty);
    h->note("outer after empty child");
    co_await NextFrame{};
    h->note("outer end");
}

// The leaf's two waits end at f1 and f2, so all three levels finish in the f2 pass. The instant
// and empty children add no frame, which leaves one NextFrame for f3.
TEST(NestedRoutineTest, ThreeLevelsUnwindInOnePassAndInstantOrEmptyChildrenContinueAtOnce) {
    RoutineHarness h;
    h.start(outer(&h));
    h.frames(3);
    EXPECT_EQ(h.log, (std::vector<std::string>{
                         "leaf done@f2:after", "middle done@f2:after", "outer done@f2:after",
                         "leaf done@f2:after", "outer after instant child@f2:after",
                         "outer after empty child@f2:after", "outer end@f3:after"}));
}

Routine failingChild(RoutineHarness* h) {
    co_await NextFrame{};
    h->note("child throws");
    throw std::runtime_error("hose burst");
}

Routine catchingParent(RoutineHarness* h) {
    try {
        co_await failingChild(h);
        h->note("not reached");
    } catch (const std::runtime_error& error) {
        h->note(std::string("caught ") + error.what());
    }
    // The wait stands after the handler because C++ does not allow co_await inside a catch block.
    co_await NextFrame{};
    h->note("parent end");
}

TEST(NestedRoutineTest, ChildExceptionComesOutOfTheParentsAwait) {
    ErrorSinkCapture errors;
    RoutineHarness h;
    h.start(catchingParent(&h));
    h.frames(2);
    EXPECT_EQ(h.log,
              (std::vector<std::string>{"child throws@f1:after", "caught hose burst@f1:after",
                                        "parent end@f2:after"}));
    // An exception the parent catches counts as handled and must not reach the sink.
    EXPECT_TRUE(errors.lines.empty());
}

Routine uncaughtParent(RoutineHarness* h) {
    co_await failingChild(h);
    h->note("not reached");
}

TEST(NestedRoutineTest, UncaughtChildExceptionFailsTheWholeRoutine) {
    ErrorSinkCapture errors;
    RoutineHarness h;
    h.start(middle(&h));  // a healthy neighbour
    const RoutineId failing = h.start(uncaughtParent(&h));
    h.frames(2);
    // The exception crosses two frames but is reported once, for the routine as a whole.
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"routine failed: hose burst"}));
    EXPECT_FALSE(h.set.isRunning(failing));
    EXPECT_EQ(h.log, (std::vector<std::string>{"child throws@f1:after", "leaf done@f2:after",
                                               "middle done@f2:after"}));
}

Routine probedChild(RoutineHarness* h, int* destroyed) {
    LifetimeProbe probe(*destroyed);
    for (;;) {
        co_await NextFrame{};
        h->note("child tick");
    }
}

// Parent and child count into the same integer, so a full teardown adds 2.
Routine probedParent(RoutineHarness* h, int* destroyed) {
    LifetimeProbe probe(*destroyed);
    co_await probedChild(h, destroyed);
    h->note("parent after child");
}

TEST(NestedRoutineTest, StoppingTheParentDestroysTheChildAndNeitherRunsAgain) {
    RoutineHarness h;
    int destroyed = 0;
    const RoutineId id = h.start(probedParent(&h, &destroyed));
    h.frames(2);
    EXPECT_EQ(h.log.size(), 2u);
    EXPECT_EQ(destroyed, 0);

    EXPECT_TRUE(h.set.stop(id));
    // Both frames are gone as soon as stop() returns, without waiting for another pass.
    EXPECT_EQ(destroyed, 2);
    h.frames(3);
    EXPECT_EQ(h.log.size(), 2u);
}

}  // namespace
}  // namespace engine::test
