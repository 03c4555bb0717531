// Starting, ordering and stopping routines, from outside the set and from its own routines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoutineHarness.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"

namespace engine::test {
namespace {

// Checks ids, resume order and stopping in a RoutineSet, first with calls from the test body and
// then with calls made by routines while a pass is walking the set. Most cases start named
// tickers, move the harness by whole frames and compare the log, often clearing it first to drop
// the notes made by start(). Routines that act on others get a pointer to a RoutineId, because the
// id is known only after start() returns; they wait one frame before reading it. Where destruction
// matters, LifetimeProbe locals count the frames that are gone.
Routine ticker(RoutineHarness* h, std::string name) {
    h->note(name + " start");
    for (;;) {
        co_await NextFrame{};
        h->note(name);
    }
}

Routine instant(RoutineHarness* h) {
    h->note("instant");
    // Needed to make this a coroutine, since the body has no wait.
    co_return;
}

TEST(RoutineSetTest, RoutineStartsSuspendedAndStartRunsItToItsFirstWait) {
    RoutineHarness h;
    Routine routine = ticker(&h, "a");
    EXPECT_TRUE(routine);
    EXPECT_FALSE(routine.done());
    // Calling the coroutine function only creates the frame; the body does not run before start().
    EXPECT_TRUE(h.log.empty());

    const RoutineId id = h.start(std::move(routine));
    EXPECT_EQ(h.log, (std::vector<std::string>{"a start@f0:update"}));
    EXPECT_TRUE(h.set.isRunning(id));
    EXPECT_EQ(h.set.count(), 1u);
}

TEST(RoutineSetTest, IdsAreNonEmptyAndNeverReused) {
    RoutineHarness h;
    // An empty Routine gives nothing to run, and the id that comes back is empty too.
    EXPECT_FALSE(h.start(Routine{}));

    const RoutineId first = h.start(ticker(&h, "a"));
    const RoutineId finishedAtOnce = h.start(instant(&h));
    EXPECT_TRUE(first);
    EXPECT_TRUE(finishedAtOnce);
    EXPECT_FALSE(h.set.isRunning(finishedAtOnce));
    EXPECT_EQ(h.set.count(), 1u);

    EXPECT_TRUE(h.set.stop(first));
    const RoutineId afterStop = h.start(ticker(&h, "b"));
    // Ids keep rising: a routine that finished inside start() used one up, and stopping the first
    // did not free its number.
    EXPECT_GT(afterStop.value, finishedAtOnce.value);
    EXPECT_GT(finishedAtOnce.value, first.value);
    EXPECT_FALSE(h.set.isRunning(first));
    EXPECT_TRUE(h.set.isRunning(afterStop));
}

TEST(RoutineSetTest, StopRefusesIdsThatAreNotRunning) {
    RoutineHarness h;
    const RoutineId id = h.start(ticker(&h, "a"));
    EXPECT_FALSE(h.set.stop(RoutineId{}));
    // A number this set has not handed out yet.
    EXPECT_FALSE(h.set.stop(RoutineId{id.value + 100}));
    EXPECT_TRUE(h.set.stop(id));
    EXPECT_FALSE(h.set.stop(id));
    EXPECT_FALSE(h.set.isRunning(RoutineId{}));
    EXPECT_EQ(h.set.count(), 0u);
}

TEST(RoutineSetTest, RoutinesResumeInStartOrder) {
    RoutineHarness h;
    h.start(ticker(&h, "a"));
    const RoutineId b = h.start(ticker(&h, "b"));
    h.start(ticker(&h, "c"));
    h.log.clear();
    h.frame();
    EXPECT_EQ(h.log, (std::vector<std::string>{"a@f1:after", "b@f1:after", "c@f1:after"}));

    h.set.stop(b);
    h.start(ticker(&h, "d"));
    h.log.clear();
    h.frame();
    // Stopping b closes the gap without disturbing the rest, and d joins at the end.
    EXPECT_EQ(h.log, (std::vector<std::string>{"a@f2:after", "c@f2:after", "d@f2:after"}));
}

TEST(RoutineSetTest, StopAllEndsEveryRoutine) {
    RoutineHarness h;
    const RoutineId a = h.start(ticker(&h, "a"));
    const RoutineId b = h.start(ticker(&h, "b"));
    h.set.stopAll();
    EXPECT_EQ(h.set.count(), 0u);
    EXPECT_FALSE(h.set.isRunning(a));
    EXPECT_FALSE(h.set.isRunning(b));
    h.log.clear();
    h.frames(2);
    EXPECT_TRUE(h.log.empty());
    // The set keeps working afterwards.
    h.start(ticker(&h, "c"));
    h.frame();
    // Started at frame 2, after the two empty frames, so its first tick is at f3.
    EXPECT_EQ(h.log.back(), "c@f3:after");
}

Routine stopper(RoutineHarness* h, const RoutineId* target) {
    // Gives the test time to store the target's id, which may belong to a routine started after
    // this one.
    co_await NextFrame{};
    h->note(h->set.stop(*target) ? "stopped" : "not stopped");
    for (;;) {
        co_await NextFrame{};
        h->note("stopper");
    }
}

// The stopper was started first and so runs first at f1. The victim's wait is due in that same
// pass, yet it logs nothing.
TEST(RoutineSetTest, RoutineStoppedByAnEarlierOneIsNotResumedInThatPass) {
    RoutineHarness h;
    RoutineId target;
    h.start(stopper(&h, &target));
    target = h.start(ticker(&h, "victim"));
    h.log.clear();
    h.frames(2);
    EXPECT_EQ(h.log, (std::vector<std::string>{"stopped@f1:after", "stopper@f2:after"}));
    EXPECT_FALSE(h.set.isRunning(target));
    EXPECT_EQ(h.set.count(), 1u);
}

// The start order is reversed here: the victim ticks at f1 before it is stopped, and is missing
// from f2 on.
TEST(RoutineSetTest, RoutineCanStopOneThatAlreadyRanInThePass) {
    RoutineHarness h;
    RoutineId target = h.start(ticker(&h, "victim"));
    h.start(stopper(&h, &target));
    h.log.clear();
    h.frames(2);
    EXPECT_EQ(h.log, (std::vector<std::string>{"victim@f1:after", "stopped@f1:after",
                                               "stopper@f2:after"}));
}

Routine selfStopper(RoutineHarness* h, const RoutineId* self, int* destroyed) {
    LifetimeProbe probe(*destroyed);
    co_await NextFrame{};
    // stop() accepts the routine that is running right now and returns true, but the frame cannot
    // be destroyed under its own feet.
    h->note(h->set.stop(*self) ? "stopped self" : "not stopped");
    // The frame is still running: its locals must be alive until it suspends.
    h->note("destroyed " + std::to_string(*destroyed));
    // The id already counts as ended, although the body is still executing.
    h->note(h->set.isRunning(*self) ? "still running" : "no longer running");
    // Suspending is what lets the set destroy the frame, so the note after it must never appear.
    co_await NextFrame{};
    h->note("resumed after self-stop");
}

TEST(RoutineSetTest, RoutineCanStopItselfAndIsDestroyedOnceItSuspends) {
    RoutineHarness h;
    int destroyed = 0;
    RoutineId self;
    // The first wait returns control here so that self is assigned before the body reads it.
    self = h.start(selfStopper(&h, &self, &destroyed));
    h.start(ticker(&h, "other"));
    h.log.clear();
    h.frames(3);
    EXPECT_EQ(h.log, (std::vector<std::string>{"stopped self@f1:after", "destroyed 0@f1:after",
                                               "no longer running@f1:after", "other@f1:after",
                                               "other@f2:after", "other@f3:after"}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(h.set.count(), 1u);
}

// Its first line runs inside start(), while the starter is still in the middle of its own step.
Routine stopsItsStarter(RoutineHarness* h, const RoutineId* starter) {
    h->note(h->set.stop(*starter) ? "stopped starter" : "starter not stopped");
    co_await NextFrame{};
    h->note("helper");
}

Routine starter(RoutineHarness* h, const RoutineId* self, int* destroyed) {
    LifetimeProbe probe(*destroyed);
    co_await NextFrame{};
    // Runs the helper up to its first wait, so this routine is already stopped when the call
    // returns.
    h->set.start(stopsItsStarter(h, self), h->clock);
    // Still running until the next suspension, with its locals intact.
    h->note("starter goes on, destroyed " + std::to_string(*destroyed));
    co_await NextFrame{};
    h->note("starter resumed");
}

TEST(RoutineSetTest, RoutineStartedByAnotherCanStopItsStarterWhileItRuns) {
    RoutineHarness h;
    int destroyed = 0;
    RoutineId self;
    self = h.start(starter(&h, &self, &destroyed));
    h.frames(3);
    // The helper outlives its starter: it was given the clock of frame 1, so its NextFrame comes
    // due at f2.
    EXPECT_EQ(h.log, (std::vector<std::string>{"stopped starter@f1:after",
                                               "starter goes on, destroyed 0@f1:after",
                                               "helper@f2:after"}));
    EXPECT_EQ(destroyed, 1);
}

Routine childStoppingRoot(RoutineHarness* h, const RoutineId* root) {
    co_await NextFrame{};
    // A nested child has no id of its own; stopping the root's id ends the whole chain, including
    // this running child.
    h->set.stop(*root);
    h->note("child stopped root");
}

Routine rootOfStoppingChild(RoutineHarness* h, const RoutineId* self) {
    co_await childStoppingRoot(h, self);
    h->note("parent continued");
}

// A parent normally goes on in the pass where its child ends. Here the child ends after stopping
// the root, so the parent must be destroyed without taking another step.
TEST(RoutineSetTest, ParentDoesNotContinueWhenItsChildStoppedTheRoutine) {
    RoutineHarness h;
    RoutineId self;
    self = h.start(rootOfStoppingChild(&h, &self));
    h.frames(2);
    EXPECT_EQ(h.log, (std::vector<std::string>{"child stopped root@f1:after"}));
    EXPECT_EQ(h.set.count(), 0u);
}

// The name is taken by value so that the frame owns it; a reference to the temporary made from the
// literal would dangle after the first wait.
Routine probedTicker(RoutineHarness* h, std::string name, int* destroyed) {
    LifetimeProbe probe(*destroyed);
    for (;;) {
        co_await NextFrame{};
        h->note(name);
    }
}

Routine stopAllOnFrame(RoutineHarness* h, std::int64_t frame, int* destroyed) {
    LifetimeProbe probe(*destroyed);
    // The condition reads the clock through the harness pointer, so it sees the current frame each
    // time it is checked.
    WaitUntil reached{[h, frame] { return h->clock.frame >= frame; }};
    co_await std::move(reached);
    h->set.stopAll();
    h->note("stopped all, count " + std::to_string(h->set.count()));
    // The caller has been stopped as well, and this suspension is where its frame can go.
    co_await NextFrame{};
    h->note("resumed after stopAll");
}

TEST(RoutineSetTest, StopAllFromInsideARoutineStopsTheOthersAndItself) {
    RoutineHarness h;
    int destroyed = 0;
    h.start(probedTicker(&h, "a", &destroyed));
    h.start(stopAllOnFrame(&h, 2, &destroyed));
    h.start(probedTicker(&h, "c", &destroyed));
    h.frames(4);
    // At f2 "a" has already run when stopAll() is called, while "c" comes later in the order and
    // loses its turn.
    EXPECT_EQ(h.log, (std::vector<std::string>{"a@f1:after", "c@f1:after", "a@f2:after",
                                               "stopped all, count 0@f2:after"}));
    // Two tickers and the caller itself, each destroyed once.
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(h.set.count(), 0u);
}

Routine spawner(RoutineHarness* h, const RoutineId* victim, int spawnCount) {
    co_await NextFrame{};
    // A clock from an earlier frame would make the new routine's wait due in this very pass.
    h->set.start(ticker(h, "stale"), RoutineClock{});
    h->set.start(ticker(h, "live"), h->clock);
    // Enough to make the set's list grow while the pass walks it.
    for (int i = 0; i < spawnCount; ++i) {
        h->set.start(ticker(h, "extra"), h->clock);
    }
    // The victim is stopped after the list may have grown, while the pass has yet to reach it.
    h->set.stop(*victim);
    h->note("spawned");
}

TEST(RoutineSetTest, RoutinesStartedDuringAPassWaitForTheNextOne) {
    RoutineHarness h;
    RoutineId victim;
    h.start(spawner(&h, &victim, 0));
    victim = h.start(ticker(&h, "victim"));
    h.log.clear();
    h.frames(2);
    // Both new routines run their opening note at f1, during start(), but tick only from f2. That
    // holds even for "stale", whose clock of frame 0 would make its wait look due already.
    EXPECT_EQ(h.log,
              (std::vector<std::string>{"stale start@f1:after", "live start@f1:after",
                                        "spawned@f1:after", "stale@f2:after", "live@f2:after"}));
}

TEST(RoutineSetTest, PassSurvivesManyStartsAndStopsFromInside) {
    RoutineHarness h;
    RoutineId victim;
    // 200 extras plus stale and live give the 202 expected below.
    h.start(spawner(&h, &victim, 200));
    victim = h.start(ticker(&h, "victim"));
    h.frames(3);
    // stale + live + extras; the spawner ended and the victim was stopped.
    EXPECT_EQ(h.set.count(), 202u);
    EXPECT_FALSE(h.set.isRunning(victim));
    h.set.stopAll();
    EXPECT_EQ(h.set.count(), 0u);
}

Routine nestedResumer(RoutineHarness* h) {
    co_await NextFrame{};
    // Called while the outer pass is still resuming this very routine.
    h->set.resume(ResumePhase::AfterUpdate, h->clock);
    h->note("after nested resume");
}

TEST(RoutineSetTest, ResumeFromInsideItsOwnRoutineIsReportedAndIgnored) {
    ErrorSinkCapture errors;
    RoutineHarness h;
    h.start(nestedResumer(&h));
    h.start(ticker(&h, "other"));
    h.log.clear();
    h.frame();
    // "other" ran exactly once: the nested pass did nothing.
    EXPECT_EQ(h.log, (std::vector<std::string>{"after nested resume@f1:after", "other@f1:after"}));
    // An ASSERT, because the next line indexes the first element and must not run on an empty
    // list.
    ASSERT_EQ(errors.lines.size(), 1u);
    // Looks only for the function's name, so the rest of the message can be reworded freely.
    EXPECT_NE(errors.lines[0].find("RoutineSet::resume"), std::string::npos);
}

TEST(RoutineSetTest, SetsAreIndependent) {
    RoutineHarness first;
    RoutineHarness second;
    first.start(ticker(&first, "first"));
    const RoutineId inSecond = second.start(ticker(&second, "second"));
    first.set.stopAll();
    EXPECT_TRUE(second.set.isRunning(inSecond));
    second.frame();
    // The second harness has a clock of its own, so this is its frame 1 whatever the first one
    // did.
    EXPECT_EQ(second.log.back(), "second@f1:after");
}

}  // namespace
}  // namespace engine::test
