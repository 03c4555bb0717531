// RoutineWait on its own: the registration moment it is armed with decides every "later" rule.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/routine/RoutineWait.h"

namespace engine::test {
namespace {

// The fields are frame 5, game time 10.0 and real time 20.0. Game and real time differ so that a
// wait reading the wrong one gives a different answer.
constexpr RoutineClock kRegistered{5, 10.0, 20.0};

TEST(RoutineWaitTest, UnarmedWaitIsNeverDue) {
    const RoutineWait wait = RoutineWait::nextFrame();
    EXPECT_FALSE(wait.armed());
    EXPECT_FALSE(wait.isDue(ResumePhase::AfterUpdate, RoutineClock{100, 100, 100}, 0));
}

TEST(RoutineWaitTest, EndOfFrameIsNotDueInThePassItWasRegisteredIn) {
    RoutineWait wait = RoutineWait::endOfFrame();
    // The second argument is the number of the current EndOfFrame pass. The wait needs a higher
    // one in the EndOfFrame phase, so pass 3 is refused and pass 4 ends it.
    wait.arm(kRegistered, 3);  // registered while the third EndOfFrame pass runs
    EXPECT_FALSE(wait.isDue(ResumePhase::EndOfFrame, kRegistered, 3));
    EXPECT_FALSE(wait.isDue(ResumePhase::AfterUpdate, RoutineClock{6, 11, 21}, 3));
    EXPECT_TRUE(wait.isDue(ResumePhase::EndOfFrame, RoutineClock{6, 11, 21}, 4));
}

TEST(RoutineWaitTest, TimeWaitsMeasureFromTheArmingClock) {
    RoutineWait game = RoutineWait::gameSeconds(2);
    RoutineWait real = RoutineWait::realSeconds(2);
    game.arm(kRegistered, 0);
    real.arm(kRegistered, 0);
    // Two seconds from arming end at game time 12.0 and real time 22.0. Each clock leaves one of
    // them 0.1 short and the other well past.
    const RoutineClock gameShort{6, 11.9, 30};
    const RoutineClock realShort{6, 30, 21.9};
    EXPECT_FALSE(game.isDue(ResumePhase::AfterUpdate, gameShort, 0));
    EXPECT_TRUE(real.isDue(ResumePhase::AfterUpdate, gameShort, 0));
    EXPECT_TRUE(game.isDue(ResumePhase::AfterUpdate, realShort, 0));
    EXPECT_FALSE(real.isDue(ResumePhase::AfterUpdate, realShort, 0));
    // Game time 30 is past the deadline, yet a time wait is not due in the EndOfFrame phase.
    EXPECT_FALSE(game.isDue(ResumePhase::EndOfFrame, realShort, 1));
}

TEST(RoutineWaitTest, UntilRefusesAnEmptyCondition) {
    EXPECT_THROW(RoutineWait::until(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace engine::test
