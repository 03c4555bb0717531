// When each kind of wait ends, counted from the moment it is registered.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "RoutineHarness.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"

namespace engine::test {
namespace {

// The wait is taken by value, so it lives in the coroutine frame and not in the caller's
// expression, which is gone by the time the routine resumes. The harness is only pointed to and
// must outlive the routine.
template <typename Wait>
Routine waitOnce(RoutineHarness* h, Wait wait) {
    h->note("start");
    co_await std::move(wait);
    h->note("resumed");
}

// The condition runs in later passes, after this function has returned, so it captures the pointer
// and the seconds by value.
WaitUntil gameTimeReaches(RoutineHarness* h, double seconds) {
    return WaitUntil{[h, seconds] { return h->clock.gameTime >= seconds; }};
}

// A factory is stored instead of a routine because each test must build its own, bound to its own
// harness. resumedAt has the form "f<frame>:<pass>", as the harness log writes it.
struct WaitCase {
    const char* name;
    std::function<Routine(RoutineHarness*)> make;
    const char* resumedAt;
};
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name << ", resumed at " << c.resumedAt;
}

// Started during frame 0's update; each frame moves game and real time by 0.25 s.
const WaitCase kWaitCases[] = {
    {"NextFrame", [](RoutineHarness* h) { return waitOnce(h, NextFrame{}); }, "f1:after"},
    {"WaitSecondsHalf", [](RoutineHarness* h) { return waitOnce(h, WaitSeconds{0.5}); },
     "f2:after"},
    {"WaitSecondsZeroStillWaitsAFrame",
     [](RoutineHarness* h) { return waitOnce(h, WaitSeconds{0}); }, "f1:after"},
    {"WaitSecondsNegativeCountsAsZero",
     [](RoutineHarness* h) { return waitOnce(h, WaitSeconds{-3}); }, "f1:after"},
    {"WaitSecondsNaNCountsAsZero",
     [](RoutineHarness* h) {
         // Ordered comparisons with NaN are false, so a deadline computed from it would never be
         // reached. The expected f1 shows that the wait ends like one of zero seconds.
         return waitOnce(h, WaitSeconds{std::numeric_limits<double>::quiet_NaN()});
     },
     "f1:after"},
    {"WaitRealSeconds", [](RoutineHarness* h) { return waitOnce(h, WaitRealSeconds{0.75}); },
     "f3:after"},
    {"WaitEndOfFrameSameFrame", [](RoutineHarness* h) { return waitOnce(h, WaitEndOfFrame{}); },
     "f0:end"},
    {"WaitUntilBecomesTrue", [](RoutineHarness* h) { return waitOnce(h, gameTimeReaches(h, 0.5)); },
     "f2:after"},
    {"WaitUntilAlreadyTrueStillWaitsAFrame",
     [](RoutineHarness* h) { return waitOnce(h, WaitUntil{[] { return true; }}); }, "f1:after"},
};

class WaitKindTest : public ::testing::TestWithParam<WaitCase> {};

// finishFrame completes frame 0, where an EndOfFrame wait already ends. The four frames after it
// go past the slowest case, which resumes in f3 after three steps of 0.25 s.
TEST_P(WaitKindTest, ResumesInTheExpectedPass) {
    RoutineHarness h;
    const RoutineId id = h.start(GetParam().make(&h));
    ASSERT_TRUE(id);
    h.finishFrame();
    h.frames(4);

    // Comparing the whole log also catches a second resume or one in the wrong pass, which a look
    // at the last entry alone could miss.
    const std::vector<std::string> expected = {"start@f0:update",
                                               std::string("resumed@") + GetParam().resumedAt};
    EXPECT_EQ(h.log, expected);
    EXPECT_FALSE(h.set.isRunning(id));
    EXPECT_EQ(h.set.count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Waits, WaitKindTest, ::testing::ValuesIn(kWaitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Real time gains 0.25 s a frame even at scale 0, so the real wait of 1.0 s ends in f4. The game
// wait is still registered after 40 frames.
TEST(WaitTest, GameTimeWaitStandsStillAtTimeScaleZeroWhileRealTimeWaitGoesOn) {
    RoutineHarness h;
    h.timeScale = 0;
    h.start(waitOnce(&h, WaitSeconds{1.0}));
    h.start(waitOnce(&h, WaitRealSeconds{1.0}));
    h.frames(40);
    EXPECT_EQ(h.log,
              (std::vector<std::string>{"start@f0:update", "start@f0:update", "resumed@f4:after"}));
    EXPECT_EQ(h.set.count(), 1u);

    // Game time moves again from here: one second of it is four frames.
    h.timeScale = 1;
    // Frames 41 to 43 add only 0.75 s of game time, so the wait must still be there. Frame 44
    // completes the second.
    h.frames(3);
    EXPECT_EQ(h.set.count(), 1u);
    h.frame();
    EXPECT_EQ(h.log.back(), "resumed@f44:after");
    EXPECT_EQ(h.set.count(), 0u);
}

// The two NextFrame waits resume in f1 and f2, so the seconds are registered in f2 and 0.5 s ends
// in f4. Counted from the start, they would have been over by f3.
Routine secondsAfterTwoFrames(RoutineHarness* h, double seconds) {
    co_await NextFrame{};
    co_await NextFrame{};
    h->note("registered");
    co_await WaitSeconds{seconds};
    h->note("resumed");
}

TEST(WaitTest, SecondsCountFromTheRegistrationNotFromTheStart) {
    RoutineHarness h;
    h.start(secondsAfterTwoFrames(&h, 0.5));
    h.frames(5);
    EXPECT_EQ(h.log, (std::vector<std::string>{"registered@f2:after", "resumed@f4:after"}));
}

// Frame 1 brings 0.25 s and frame 2 another 10, so 5 s are passed within f2. The wait ends there,
// without a further frame of delay.
TEST(WaitTest, LongFrameEndsSecondsWaitInThatFrame) {
    RoutineHarness h;
    h.start(waitOnce(&h, WaitSeconds{5.0}));
    h.frame(0.25);
    h.frame(10.0);
    EXPECT_EQ(h.log.back(), "resumed@f2:after");
}

Routine endOfFrameSequence(RoutineHarness* h) {
    co_await NextFrame{};
    h->note("after");
    co_await WaitEndOfFrame{};
    h->note("end");
    // Registered during an EndOfFrame pass: that pass is no longer ahead, the next frame's is.
    co_await WaitEndOfFrame{};
    h->note("end again");
    co_await NextFrame{};
    h->note("next");
}

TEST(WaitTest, EndOfFrameMeansTheNextEndOfFramePassThatBeginsLater) {
    RoutineHarness h;
    h.start(endOfFrameSequence(&h));
    h.frames(4);
    EXPECT_EQ(h.log, (std::vector<std::string>{"after@f1:after", "end@f1:end", "end again@f2:end",
                                               "next@f3:after"}));
}

// Frame 0 is closed and frame 1 opened before the start, so frame 1's EndOfFrame pass is still
// ahead. The AfterUpdate pass in between must leave the log at its single "start" entry.
TEST(WaitTest, EndOfFrameRegisteredBetweenFramesEndsInTheNextEndOfFramePass) {
    RoutineHarness h;
    h.finishFrame();
    h.beginFrame();
    h.start(waitOnce(&h, WaitEndOfFrame{}));
    h.afterUpdate();
    EXPECT_EQ(h.log.size(), 1u);
    h.endOfFrame();
    EXPECT_EQ(h.log.back(), "resumed@f1:end");
}

// The counter belongs to the test and is reached by pointer, because the condition is moved into
// the wait and the test could not read a count kept inside it.
Routine countedUntil(RoutineHarness* h, int* evaluations, int trueOnEvaluation) {
    WaitUntil condition{[evaluations, trueOnEvaluation] {
        ++*evaluations;
        return *evaluations >= trueOnEvaluation;
    }};
    co_await std::move(condition);
    h->note("resumed");
}

TEST(WaitTest, ConditionIsOnlyEvaluatedInLaterAfterUpdatePassesUntilItHolds) {
    RoutineHarness h;
    int evaluations = 0;
    h.start(countedUntil(&h, &evaluations, 3));
    h.finishFrame();  // the registering frame: not evaluated
    EXPECT_EQ(evaluations, 0);
    h.beginFrame();
    h.afterUpdate();
    EXPECT_EQ(evaluations, 1);
    h.endOfFrame();  // EndOfFrame passes never evaluate it
    EXPECT_EQ(evaluations, 1);
    // These frames run on to f6, but the condition holds at its third evaluation, in f3, and is
    // not called again after that.
    h.frames(5);
    EXPECT_EQ(evaluations, 3);
    EXPECT_EQ(h.log, (std::vector<std::string>{"resumed@f3:after"}));
}

// The second finishFrame repeats the passes with the frame number still at 0. NextFrame needs a
// later frame, not just another pass, so only "start" is logged until frame 1.
TEST(WaitTest, NothingIsResumedAgainWhenAPassRepeatsTheSameFrame) {
    RoutineHarness h;
    h.start(waitOnce(&h, NextFrame{}));
    h.finishFrame();
    h.finishFrame();
    EXPECT_EQ(h.log.size(), 1u);
    h.frame();
    EXPECT_EQ(h.log.back(), "resumed@f1:after");
}

}  // namespace
}  // namespace engine::test
