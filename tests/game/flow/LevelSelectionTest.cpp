/*
 * Checks the level selection scene from the stored record to the start of gameplay. Tests that
 * need a particular record write it to the preferences before opening the scene, then act through
 * button presses or direct handler calls. Results are read from the record in memory, the loading
 * handler, the active scene's name and the fixture's build counts. Level indices are zero-based,
 * so index 9 is the tenth button.
 */
#include <gtest/gtest.h>

#include "FlowSceneFixture.h"
#include "engine/services/LogCapture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "game/flow/LevelSelectionBtn.h"
#include "tests/support/CaseName.h"

namespace flow_test {

// The game classes under test.
using namespace game;
namespace {

using LevelSelectionTest = FlowSceneFixture;

class UnlockedButtonsTest : public FlowSceneFixture, public ::testing::WithParamInterface<int> {};

TEST_P(UnlockedButtonsTest, TheButtonsUpToTheHighestUnlockedLevelCanBeClicked) {
    const int unlocked = GetParam();
    storeRecord(unlocked);
    open("LevelSelection");
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // With a record of 4, indices 0 to 4 must be clickable and 5 to 9 must not.
        EXPECT_EQ(scene.levelBtns[static_cast<std::size_t>(i)]->interactable, i <= unlocked);
    }
}

// Named by the highest unlocked level's index (0 is level 1).
INSTANTIATE_TEST_SUITE_P(Records, UnlockedButtonsTest, ::testing::Values(0, 1, 4, 9),
                         [](const auto& info) {
                             return engine::test::caseNameOf("Unlocked", info.param);
                         });

TEST_F(LevelSelectionTest, ALockedButtonDoesNothingAndAnUnlockedOneStartsItsLevel) {
    storeRecord(2);
    open("LevelSelection");
    auto& ui = engine::UiEvents::of(runtime());
    // Index 3 is the first one past the stored limit of 2, so this press and the later one on
    // index 2 test both sides of the boundary.
    EXPECT_FALSE(ui.press(scene.levelBtns[3]->object()));
    EXPECT_FALSE(scene.loading->IsLoading());
    EXPECT_EQ(GameData::Instance().SelectedLevel, 0);

    EXPECT_TRUE(ui.press(scene.levelBtns[2]->object()));
    EXPECT_EQ(GameData::Instance().SelectedLevel, 2);
    EXPECT_TRUE(scene.loading->IsLoading());
    EXPECT_FALSE(
        static_cast<bool>(AudioManager::Instance));  // no manager in this run: silent, no failure
    EXPECT_GT(framesUntil("GamePlay"), 0);
}

TEST_F(LevelSelectionTest, ChoosingALevelSetsTheSelectedLevelInMemoryOnly) {
    storeRecord(6, 1);
    open("LevelSelection");
    scene.selection->SelectLevel(4);
    EXPECT_EQ(GameData::Instance().SelectedLevel, 4);
    // Decodes the preferences text again, so it still shows the 1 stored above while memory holds
    // 4.
    EXPECT_EQ(storedRecord()->SelectedLevel, 1);
    // Closed during the loading screen: the next start has the stored choice.
    runSeconds(2.0);
    // Two seconds is well inside the fixture's 5-second load duration, so the restart interrupts
    // the loading.
    restartGame();
    EXPECT_EQ(GameData::Instance().SelectedLevel, 1);
    EXPECT_EQ(GameData::Instance().UnlockedLevels, 6);
}

TEST_F(LevelSelectionTest, ASecondChoiceWhileTheFirstLoadsIsIgnored) {
    storeRecord(9);
    open("LevelSelection");
    scene.selection->SelectLevel(2);
    scene.selection->SelectLevel(7);
    EXPECT_EQ(GameData::Instance().SelectedLevel, 2);
    ASSERT_GT(framesUntil("GamePlay"), 0);
    // Longer than the 5-second load, so a wrongly queued second choice would have time to build
    // the scene again and raise the count to 2.
    runSeconds(6.0);
    EXPECT_EQ(builds["GamePlay"], 1);
}

TEST_F(LevelSelectionTest, AnIndexThatIsNoLevelIsRefused) {
    engine::LogCapture log;
    // A stored choice of 3, not the default 0, shows that a refused index leaves the selection
    // alone rather than resetting it.
    storeRecord(9, 3);
    open("LevelSelection");
    scene.selection->SelectLevel(10);
    scene.selection->SelectLevel(-1);
    EXPECT_EQ(GameData::Instance().SelectedLevel, 3);
    EXPECT_FALSE(scene.loading->IsLoading());
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "there is no level 10"));
}

TEST_F(LevelSelectionTest, BackReturnsToTheMainMenuWithAClick) {
    // The selection scene adds no audio manager, so the splash must run first or audio() would
    // have no instance to dereference.
    open("Splash");
    open("LevelSelection");
    scene.selection->BackBtn();
    EXPECT_EQ(audio().SFXSource->oneShotCount(), 1u);
    EXPECT_EQ(framesUntil("MainMenu"), 1);
}

TEST_F(LevelSelectionTest, ALevelButtonShowsItsUnlockedLook) {
    auto& o = runtime().activeScene().createObject("Level3");
    auto* image = o.addComponent<engine::Image>();
    auto& number = runtime().activeScene().createObject("Number", &o.transform());
    auto& stars = runtime().activeScene().createObject("Stars", &o.transform());
    auto& status = runtime().activeScene().createObject("Status", &o.transform());
    // Both start hidden so that the checks below prove UnlockLevel turned them on.
    number.setActive(false);
    stars.setActive(false);
    auto* button = o.addComponent<LevelSelectionBtn>();
    button->LevelNum = number.ref();
    button->StarsParent = stars.ref();
    button->m_Status = engine::refTo(status.addComponent<engine::Text>());
    auto sprite = std::make_shared<engine::Texture>(4, 4);

    button->UnlockLevel(sprite, true);
    EXPECT_TRUE(number.activeSelf());
    EXPECT_TRUE(stars.activeSelf());
    EXPECT_EQ(button->m_Status->text, "New");
    EXPECT_EQ(image->sprite, sprite);
    button->UnlockLevel(nullptr, false);
    EXPECT_EQ(button->m_Status->text, "Completed");
    EXPECT_EQ(image->sprite, nullptr);
}

}  // namespace
}  // namespace flow_test
