#include <gtest/gtest.h>

#include "game/core/GameSession.h"
#include "game/gameplay/FinishDirtiestObject.h"
#include "game/washing/LevelInPlay.h"
#include "game/washing/Paint3D_OurMainObjective.h"
#include "platform/toast/RecordingToastSink.h"
#include "platform/toast/Toasts.h"
#include "tests/game/washing/WashableRig.h"

namespace gameplay_test {

using namespace game;
using washing_test::FullWashable;
using washing_test::makeFullWashable;
namespace {

// The level being played, as the gameplay handler would answer for it.
class PlayedLevel : public engine::Component, public LevelInPlay {
    KORVANE_COMPONENT(PlayedLevel)

  public:
    static void describe(engine::ComponentTypeBuilder<PlayedLevel>&) {}
    Paint3D_OurMainObjective* PlayedObjective(engine::Component*& owner) const override {
        // The method is const but hands its owner out as a changeable component, hence the cast.
        owner = const_cast<PlayedLevel*>(this);
        return objective;
    }
    Paint3D_OurMainObjective* objective = nullptr;
};

class FinishDirtiestObjectTest : public ::testing::Test {
  protected:
    FinishDirtiestObjectTest() {
        auto* level = rt.scene().createObject("Level").addComponent<PlayedLevel>();
        level->objective = &objective;
        // Provided to the session so that the prize can find the level without a direct link.
        GameSession::of(rt.rt()).provide<LevelInPlay>(*level);
        prize = rt.scene().createObject("Prize").addComponent<FinishDirtiestObject>();
        platform::Toasts::of(rt.rt()).setSink(&toasts);
    }
    // The sink is a member and is destroyed before the runtime declared above it, so the runtime
    // must let go of it first.
    ~FinishDirtiestObjectTest() override { platform::Toasts::of(rt.rt()).setSink(nullptr); }

    // The object joins the objective before it is activated, and two frames pass before the dirt
    // is set. The argument is the number of blocks left dirty, so 0 makes a clean object.
    FullWashable add(const std::string& name, int dirtyBlocks) {
        FullWashable w = makeFullWashable(rt, name);
        objective.m_WashingObjects.push_back(w.washable);
        w.activate(WashableStatus::NeedsToBeWashed);
        rt.frames(2);
        w.leaveDirtyBlocks(dirtyBlocks);
        return w;
    }

    engine::test::TestRuntime rt;
    Paint3D_OurMainObjective objective;
    FinishDirtiestObject* prize = nullptr;
    platform::RecordingToastSink toasts;
};

TEST_F(FinishDirtiestObjectTest, TheObjectWithTheMostDirtLeftIsWashedCleanThroughTheCount) {
    FullWashable mat = add("Doormat", 600);
    FullWashable van = add("Van", 1000);
    rt.frames(2);
    // More dirty blocks mean a lower washed percentage: the van with 1000 left must be behind the
    // mat with 600.
    ASSERT_GT(mat.counter->WashedPercentage, van.counter->WashedPercentage);
    EXPECT_EQ(prize->Dirtiest(), van.washable.get());

    prize->Grant();
    // Cleaning shows after the frames in which the count is taken, not within Grant() itself.
    rt.frames(3);
    EXPECT_TRUE(van.washable->isCleaned);
    EXPECT_FALSE(mat.washable->isCleaned);
    ASSERT_FALSE(toasts.toasts.empty());
    EXPECT_EQ(toasts.toasts.back().text, "Van washed for you");
}

TEST_F(FinishDirtiestObjectTest, WithEveryObjectCleanItSaysSoAndChangesNothing) {
    FullWashable mat = add("Doormat", 0);
    rt.frames(3);
    // The object must already count as cleaned, or the null result below would have another cause.
    ASSERT_TRUE(mat.washable->isCleaned);
    EXPECT_EQ(prize->Dirtiest(), nullptr);
    prize->Grant();
    rt.frames(1);
    ASSERT_FALSE(toasts.toasts.empty());
    EXPECT_EQ(toasts.toasts.back().text, "Nothing left to wash");
}

TEST_F(FinishDirtiestObjectTest, WithoutALevelInPlayThereIsNothingToWash) {
    // A separate runtime, because the fixture's own already has a level provided.
    engine::test::TestRuntime other;
    auto* lone = other.scene().createObject("Prize").addComponent<FinishDirtiestObject>();
    EXPECT_EQ(lone->Dirtiest(), nullptr);
    lone->Grant();  // no crash, only the toast
}

}  // namespace
}  // namespace gameplay_test
