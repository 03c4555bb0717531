/*
 * Checks the pause and level-complete screens and the buttons that lead away from them. The tests
 * start a level, call a UI method or click a button, and compare the time scale, panels, music,
 * reported events and saved record. Opening a screen sets the time scale to 0, and resuming or
 * leaving sets it back to 1. Restart, next and main menu load a scene that is in place only after
 * a further frame, so tests run one before they read scene again. SelectedLevel and the level
 * lists are zero-based, while event names count from 1.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameplaySceneFixture.h"
#include "engine/services/LogCapture.h"

namespace gameplay_test {

// The game classes under test.
using namespace game;
namespace {

using ::testing::ElementsAre;

using UIManagerTest = GameplaySceneFixture;

// Startup alone has to produce this layout: the test calls no UI method before reading it.
TEST_F(UIManagerTest, TheFirstFrameLaysOutThePauseButtonAndProgressAndHidesTheObjectPanel) {
    startLevel(0);
    EXPECT_EQ(UIManager::Instance.get(), scene.ui.get());
    const auto* bar = scene.progressBar->getComponent<engine::RectTransform>();
    EXPECT_EQ(bar->anchoredPosition, (engine::Vec2{15, 0}));
    const auto* pause = scene.pauseBtn->getComponent<engine::RectTransform>();
    EXPECT_EQ(pause->anchoredPosition, (engine::Vec2{-25, -25}));
    EXPECT_FALSE(scene.progress->ObjectsStatsPanel->activeSelf());
    EXPECT_FALSE(scene.progress->objectToBeWashed);
}

TEST_F(UIManagerTest, PauseStopsTheWorldAndThePlayTimeAndResumeRestartsTheMusicFromItsStart) {
    startLevel(0);
    runSeconds(20.0);
    // Kept to compare with exactly: a paused minute must not add even a fraction to it.
    const float played = scene.handler->TimeSinceLevelStarted;
    ASSERT_TRUE(audio().MusicSource->isPlaying());

    scene.ui->OpenPausePanel();
    EXPECT_EQ(rt->time().timeScale(), 0.0);
    EXPECT_FALSE(scene.fastCanvas->enabled());
    EXPECT_TRUE(scene.pausePanel->activeSelf());
    EXPECT_FALSE(audio().MusicSource->isPlaying());
    // Pausing also takes the clip off the source, so resuming has to assign it again and playback
    // begins at 0.
    EXPECT_EQ(audio().MusicSource->clip(), nullptr);

    runSeconds(60.0);
    EXPECT_EQ(scene.handler->TimeSinceLevelStarted, played);

    scene.ui->ResumeBtn();
    EXPECT_EQ(rt->time().timeScale(), 1.0);
    EXPECT_TRUE(scene.fastCanvas->enabled());
    EXPECT_FALSE(scene.pausePanel->activeSelf());
    EXPECT_TRUE(audio().MusicSource->isPlaying());
    EXPECT_EQ(audio().MusicSource->clip(), AudioClipSources::Instance->GPMusic);
    // Read before another frame runs, while the position is still exactly 0.
    EXPECT_EQ(audio().MusicSource->time(), 0.0);
    runSeconds(1.0);
    EXPECT_GT(scene.handler->TimeSinceLevelStarted, played);
}

TEST_F(UIManagerTest, CompletingTheHighestUnlockedLevelPausesReportsUnlocksAndSaves) {
    engine::LogCapture log;
    startLevel(2);
    // Changes only the record in memory. The stored one follows when completing the level saves
    // it.
    GameData::Instance().UnlockedLevels = 2;
    runSeconds(100.0);
    scene.levels[2]->m_GameObjective.OnComplete();
    // Just past the 1.5 s delay of the completion rule. The clock then stands a little above 101
    // s, which is reported in ten-second steps as 100 s, or 01:40.
    runSeconds(1.6);

    EXPECT_TRUE(scene.completePanel->activeSelf());
    EXPECT_EQ(rt->time().timeScale(), 0.0);
    EXPECT_FALSE(scene.fastCanvas->enabled());
    EXPECT_FALSE(audio().MusicSource->isPlaying());
    // The matcher fixes both the order and the number of events, so a repeated completion report
    // would fail here.
    EXPECT_THAT(designIds(), ElementsAre("Game Data:Lvl_3:Start", "Game Data:Lvl_3:Complete",
                                         "Game Data:Lvl_3:Complete:01:40"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "FINISH TIME : 01:40"));
    EXPECT_EQ(GameData::Instance().UnlockedLevels, 3);
    auto stored = storedRecord();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->UnlockedLevels, 3);
}

TEST_F(UIManagerTest, TheFinishTimeIsTheGameTimeInTenSecondSteps) {
    startLevel(0);
    runSeconds(47.0);
    scene.ui->OpenLevelComplete(0.0f);
    // 47 s drops to the ten below, 40, rather than being rounded up to 50.
    EXPECT_EQ(designIds().back(), "Game Data:Lvl_1:Complete:00:40");
}

TEST_F(UIManagerTest, AFinishTimeOfOverAnHourKeepsCountingMinutesInTheEventAndTheLog) {
    engine::LogCapture log;
    startLevel(0);
    // An attempt of 1 h 2 min 5 s of game time, without running that many frames.
    scene.handler->TimeSinceLevelStarted = 3725.0f;
    scene.ui->OpenLevelComplete(0.0f);
    // 3725 s is 62 minutes and 5 seconds. The step cuts the 5 to 00, and the minutes don't wrap at
    // 60.
    EXPECT_EQ(designIds().back(), "Game Data:Lvl_1:Complete:62:00");
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "FINISH TIME : 62:00"));
}

// One completion: selected is the zero-based level played, the unlocked values are UnlockedLevels
// before and after it, and saved tells whether the stored record must have been rewritten.
struct UnlockCase {
    int selected;
    int unlockedBefore;
    int unlockedAfter;
    bool saved;
};
void PrintTo(const UnlockCase& c, std::ostream* os) {
    *os << "completing level " << c.selected + 1 << " with UnlockedLevels " << c.unlockedBefore
        << " leaves " << c.unlockedAfter << (c.saved ? ", saved" : ", not saved");
}

class UnlockRuleTest : public GameplaySceneFixture,
                       public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockRuleTest, OnlyTheHighestUnlockedLevelBelowTheLastUnlocksAndSaves) {
    const UnlockCase c = GetParam();
    startLevel(c.selected);
    GameData::Instance().UnlockedLevels = c.unlockedBefore;
    // The stored record holds what was loaded (nothing unlocked) until somebody saves.
    scene.ui->OpenLevelComplete(0.0f);
    EXPECT_EQ(GameData::Instance().UnlockedLevels, c.unlockedAfter);
    auto stored = storedRecord();
    ASSERT_NE(stored, nullptr);
    // Without a save the stored record still has the 0 it started with, although the one in memory
    // already says something else. That difference is how the test detects a save.
    EXPECT_EQ(stored->UnlockedLevels, c.saved ? c.unlockedAfter : 0);
}

// Completing index 4 with 4 unlocked gives 5. Index 2 with 6 unlocked is a replay and changes
// nothing, and index 9 is the last level, so 9 stays 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnlockRuleTest,
    ::testing::Values(UnlockCase{0, 0, 1, true},  // first completion of level 1
                      UnlockCase{4, 4, 5, true}, UnlockCase{2, 6, 6, false},   // a replay
                      UnlockCase{8, 8, 9, true}, UnlockCase{9, 9, 9, false}),  // the last level
    [](const auto& info) {
        // Both numbers go into the name, as in Level5_Unlocked4; GoogleTest needs names that are
        // unique and made of letters, digits and underscores.
        return "Level" + std::to_string(info.param.selected + 1) + "_Unlocked" +
               std::to_string(info.param.unlockedBefore);
    });

TEST_F(UIManagerTest, NextAfterAFirstCompletionPlaysTheNextLevelWithTheRecordSavedAtCompletion) {
    startLevel(3);
    GameData::Instance().UnlockedLevels = 3;
    scene.ui->OpenLevelComplete(0.0f);
    // This reference turns empty when its object is destroyed, which later proves that the scene
    // was replaced and not reused.
    Ref<GamePlayHandler> oldHandler = scene.handler;
    EXPECT_TRUE(scene.nextBtn->click());
    EXPECT_EQ(rt->time().timeScale(), 1.0);
    // The selection moves in memory as soon as the button is clicked, one frame before the new
    // level exists.
    EXPECT_EQ(GameData::Instance().SelectedLevel, 4);
    rt.frames(1);

    EXPECT_FALSE(oldHandler);
    EXPECT_EQ(scene.handler->CurrentLevel(), scene.levels[4].get());
    EXPECT_EQ(designIds().back(), "Game Data:Lvl_5:Start");
    auto stored = storedRecord();
    // The save took place at completion, before the click, so the stored selection is still 3
    // while the unlock to 4 is already included.
    EXPECT_EQ(stored->SelectedLevel, 3);
    EXPECT_EQ(stored->UnlockedLevels, 4);
}

TEST_F(UIManagerTest, NextAfterTheLastLevelStartsLevelOne) {
    startLevel(9);
    GameData::Instance().UnlockedLevels = 9;
    scene.ui->OpenLevelComplete(0.0f);
    EXPECT_TRUE(scene.nextBtn->click());
    // Index 9 wraps to 0, and the unlocked count stays at 9, so starting over costs no progress.
    EXPECT_EQ(GameData::Instance().SelectedLevel, 0);
    EXPECT_EQ(rt->time().timeScale(), 1.0);
    rt.frames(1);
    EXPECT_EQ(scene.handler->CurrentLevel(), scene.levels[0].get());
    EXPECT_EQ(designIds().back(), "Game Data:Lvl_1:Start");
    EXPECT_EQ(GameData::Instance().UnlockedLevels, 9);
}

TEST_F(UIManagerTest, RestartReplaysTheSameLevelFromTheBeginning) {
    startLevel(6);
    runSeconds(30.0);
    scene.ui->OpenPausePanel();
    Ref<GamePlayHandler> oldHandler = scene.handler;
    scene.ui->RestartBtn();
    EXPECT_EQ(rt->time().timeScale(), 1.0);
    rt.frames(1);

    EXPECT_FALSE(oldHandler);
    EXPECT_EQ(GamePlayHandler::Instance.get(), scene.handler.get());
    // One frame has passed in the new attempt; a clock carried over would show about 30 s.
    EXPECT_LT(scene.handler->TimeSinceLevelStarted, 0.1f);
    EXPECT_FALSE(scene.pausePanel->activeSelf());
    // A restart reports a second start and no completion for the abandoned attempt.
    EXPECT_THAT(designIds(), ElementsAre("Game Data:Lvl_7:Start", "Game Data:Lvl_7:Start"));
}

TEST_F(UIManagerTest, MainMenuLoadsTheMenuSceneWithTheGameRunning) {
    startLevel(0);
    scene.ui->OpenPausePanel();
    scene.ui->MainMenuBtn();
    EXPECT_EQ(rt->time().timeScale(), 1.0);
    rt.frames(1);
    EXPECT_EQ(rt->activeScene().name(), "MainMenu");
    EXPECT_FALSE(UIManager::Instance);
    EXPECT_FALSE(GamePlayHandler::Instance);
}

class WithoutMainMenuTest : public GameplaySceneFixture {
  protected:
    // False leaves the MainMenu scene out of the build list.
    WithoutMainMenuTest() : GameplaySceneFixture(false) {}
};

TEST_F(WithoutMainMenuTest, AMainMenuMissingFromTheBuildListKeepsThePausedScreen) {
    startLevel(0);
    scene.ui->OpenPausePanel();
    engine::LogCapture log;
    scene.ui->MainMenuBtn();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "scene 'MainMenu' is not in the build list"));
    // Time must stay stopped when the load is refused, or the game would run on behind the pause
    // panel.
    EXPECT_EQ(rt->time().timeScale(), 0.0);
    // Gives a load that was queued in spite of the error the chance to show itself.
    rt.frames(2);
    EXPECT_EQ(rt->activeScene().name(), "GamePlay");
    EXPECT_TRUE(scene.pausePanel->activeSelf());
    // Resuming still works.
    scene.ui->ResumeBtn();
    EXPECT_EQ(rt->time().timeScale(), 1.0);
}

TEST_F(UIManagerTest, ButtonsClickAndTheLevelCompleteJinglePlaysOnce) {
    startLevel(0);
    // A baseline is taken because starting the level may already have played sounds.
    const std::size_t before = audio().SFXSource->oneShotCount();
    scene.ui->OpenPausePanel();
    EXPECT_EQ(audio().SFXSource->oneShotCount(), before + 1);
    scene.ui->ResumeBtn();
    EXPECT_EQ(audio().SFXSource->oneShotCount(), before + 2);
    scene.ui->OpenLevelComplete(0.0f);
    // The screen is opened by a direct call and not by a button, so this one extra sound is the
    // jingle.
    EXPECT_EQ(audio().SFXSource->oneShotCount(), before + 3);
}

}  // namespace
}  // namespace gameplay_test
