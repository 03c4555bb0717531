/*
 * Checks the reward that unlocks the next level from the level selection, and the component that
 * shows an object only in developer mode. For the reward, a stored record is loaded before the
 * scene opens, and a grant is then followed through the game data, the record on disk, the level
 * buttons, the caption and the toast. UnlockedLevels is the zero-based index of the highest open
 * level, so a value of 2 means that levels 1 to 3 can be played.
 */
#include <gtest/gtest.h>

#include "FlowSceneFixture.h"
#include "game/flow/DeveloperOnly.h"
#include "game/flow/UnlockNextLevelReward.h"
#include "platform/toast/RecordingToastSink.h"
#include "platform/toast/Toasts.h"

namespace flow_test {

using namespace game;
namespace {

// The level selection with the video offer of the next locked level.
class UnlockNextLevelRewardTest : public FlowSceneFixture {
  protected:
    void openSelection(int unlockedLevels) {
        // Stored and loaded before the scene opens, so that the buttons are set up from this
        // record.
        storeRecord(unlockedLevels);
        GameData::Load();
        open("LevelSelection");
        auto& offerObject = runtime().activeScene().createObject("Video Offer");
        offer = offerObject.ref();
        auto& captionObject =
            runtime().activeScene().createObject("Caption", &offerObject.transform());
        caption = engine::refTo(captionObject.addComponent<engine::Text>());
        auto* added =
            runtime().activeScene().createObject("Reward").addComponent<UnlockNextLevelReward>();
        added->selection = scene.selection;
        added->offer = offer;
        added->caption = caption;
        reward = engine::refTo(added);
        platform::Toasts::of(runtime()).setSink(&toasts);
        rt->frames(1);
    }

    int interactableButtons() const {
        int count = 0;
        for (const auto& button : scene.levelBtns)
            count += button->interactable ? 1 : 0;
        return count;
    }

    // The sink is a member of this class and is destroyed before the base fixture, so it has to be
    // detached while the runtime still exists.
    ~UnlockNextLevelRewardTest() override { platform::Toasts::of(runtime()).setSink(nullptr); }

    Ref<SceneObject> offer;
    Ref<engine::Text> caption;
    Ref<UnlockNextLevelReward> reward;
    platform::RecordingToastSink toasts;
};

TEST_F(UnlockNextLevelRewardTest, AGrantUnlocksTheNextLevelSavesItAndNamesTheOneAfter) {
    openSelection(2);
    ASSERT_TRUE(offer->activeSelf());
    // With index 2 open, the level on offer has index 3, which the player sees as level 4.
    EXPECT_EQ(caption->text, "Unlock level 4");
    EXPECT_EQ(interactableButtons(), 3);

    reward->Grant();
    EXPECT_EQ(GameData::Instance().UnlockedLevels, 3);
    EXPECT_EQ(storedRecord()->UnlockedLevels, 3);
    EXPECT_EQ(interactableButtons(), 4);
    EXPECT_EQ(caption->text, "Unlock level 5");
    // The buttons and caption are checked straight after the grant, the toast only after a frame.
    rt->frames(1);
    ASSERT_FALSE(toasts.toasts.empty());
    EXPECT_EQ(toasts.toasts.back().text, "Level 4 unlocked");
}

TEST_F(UnlockNextLevelRewardTest, WithEveryLevelUnlockedTheOfferHidesAndAGrantChangesNothing) {
    openSelection(8);
    // Goes from index 8 to 9, the tenth and last level; the second grant below has nothing left to
    // unlock and must not go past 9.
    reward->Grant();
    EXPECT_EQ(storedRecord()->UnlockedLevels, 9);
    EXPECT_FALSE(offer->activeSelf());
    reward->Grant();
    EXPECT_EQ(GameData::Instance().UnlockedLevels, 9);
    EXPECT_EQ(interactableButtons(), 10);
}

TEST(DeveloperOnlyTest, TheDevelopersEntryShowsOnlyInDeveloperMode) {
    for (const bool developer : {false, true}) {
        engine::RuntimeConfig config;
        config.app.developerMode = developer;
        engine::test::TestRuntime rt(std::move(config));
        auto& entry = rt.scene().createObject("Developer Button");
        // Starts as the opposite of what is expected, so that the component has to change it in
        // both passes.
        entry.setActive(!developer);
        auto& holder = rt.scene().createObject("Holder");
        // Kept inactive until the target is set, so that the component finds it when it becomes
        // active.
        holder.setActive(false);
        holder.addComponent<DeveloperOnly>()->target = entry.ref();
        holder.setActive(true);
        EXPECT_EQ(entry.activeSelf(), developer);
    }
}

}  // namespace
}  // namespace flow_test
