#include <gtest/gtest.h>

#include "game/washing/Paint3D_OurMainObjective.h"
#include "tests/game/washing/WashableRig.h"

namespace washing_test {

// The game classes under test.
using namespace game;
namespace {

// Objectives over counted washables: a washable's totals are taken at the first frames, its
// dirt is then set by hand and seen by its counter the next frame.
class ObjectiveTest : public ::testing::Test {
  protected:
    CountedWashable add(const std::string& name, int initialDirt, float target = 90.0f) {
        CountedWashable w = makeCountedWashable(rt, name, initialDirt, target);
        objective.m_WashingObjects.push_back(w.washable);
        return w;
    }
    // Lets the counters take their totals and see the latest dirt.
    void settle() { rt.frames(3); }

    TestRuntime rt;
    Paint3D_OurMainObjective objective;
    int completions = 0;
};

TEST_F(ObjectiveTest, OneObjectAtItsTargetAndOneUntouchedGive90) {
    // Desired texels 900 and 100.
    CountedWashable big = add("Van", 1000);
    add("Bin", 1000, 10.0f);
    settle();
    ASSERT_FLOAT_EQ(big.counter->desiredTotalPixels, 900.0f);
    big.setDirty(100);
    settle();
    EXPECT_FLOAT_EQ(objective.Overall_Percentage(), 90.0f);
    EXPECT_FLOAT_EQ(objective.totalFilled, 900.0f);
    EXPECT_FLOAT_EQ(objective.totalPercent, 1000.0f);
}

TEST_F(ObjectiveTest, AllAtTargetGiveExactly100AndCompleteOnce) {
    objective.OnComplete = [this] { ++completions; };
    CountedWashable a = add("Van", 64000);
    CountedWashable b = add("Door", 7000, 75.0f);
    settle();
    a.setDirty(6400);  // exactly 90 % washed
    b.setDirty(1750);  // exactly 75 %
    settle();
    EXPECT_EQ(objective.Overall_Percentage(), 100.0f);
    EXPECT_TRUE(objective.isCompleted);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(objective.Overall_Percentage(), 100.0f);  // later readings: 100, nothing fired
    EXPECT_EQ(completions, 1);
}

TEST_F(ObjectiveTest, AnObjectBeyondItsTargetDoesNotMakeUpForAnother) {
    objective.OnComplete = [this] { ++completions; };
    CountedWashable a = add("Van", 1000);
    CountedWashable b = add("Door", 1000);
    settle();
    a.setDirty(0);    // 100 % washed, counts as its 900 texels only
    b.setDirty(200);  // 80 %: 800 of 900
    settle();
    EXPECT_NEAR(objective.Overall_Percentage(), 1700.0f / 1800.0f * 100.0f, 1e-3f);
    EXPECT_EQ(completions, 0);
}

TEST_F(ObjectiveTest, NoTotalsYetReadsZeroAndDoesNotComplete) {
    objective.OnComplete = [this] { ++completions; };
    EXPECT_EQ(objective.Overall_Percentage(), 0.0f);  // empty list
    add("Van", 0);                                    // never gets totals
    add("Door", 1000);                                // not started yet
    EXPECT_EQ(objective.Overall_Percentage(), 0.0f);
    settle();
    EXPECT_EQ(objective.Overall_Percentage(), 0.0f);  // Door has totals, nothing cleaned
    EXPECT_FALSE(objective.isCompleted);
    EXPECT_EQ(completions, 0);
}

TEST_F(ObjectiveTest, AnObjectWithoutTotalsIsLeftOutOfBothSums) {
    add("Van", 0);
    CountedWashable door = add("Door", 1000);
    settle();
    door.setDirty(550);  // 450 of 900
    settle();
    EXPECT_FLOAT_EQ(objective.Overall_Percentage(), 50.0f);
    EXPECT_FLOAT_EQ(objective.totalPercent, 900.0f);
}

TEST_F(ObjectiveTest, CompletionWithoutActionIsRecorded) {
    CountedWashable a = add("Van", 1000);
    settle();
    a.setDirty(0);
    settle();
    EXPECT_EQ(objective.Overall_Percentage(), 100.0f);
    EXPECT_TRUE(objective.isCompleted);
}

TEST_F(ObjectiveTest, AGoneObjectCountsForNothing) {
    CountedWashable a = add("Van", 1000);
    CountedWashable b = add("Door", 1000);
    settle();
    b.setDirty(0);
    settle();
    rt->destroy(*a.object);
    rt.frames(1);
    EXPECT_EQ(objective.Overall_Percentage(), 100.0f);
}

TEST_F(ObjectiveTest, AZeroTargetObjectAddsNothingInsteadOfNaN) {
    add("Van", 1000, 0.0f);
    CountedWashable b = add("Door", 1000);
    settle();
    b.setDirty(550);
    settle();
    EXPECT_FLOAT_EQ(objective.Overall_Percentage(), 50.0f);
}

}  // namespace
}  // namespace washing_test
