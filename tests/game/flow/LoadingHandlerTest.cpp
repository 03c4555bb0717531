/*
 * Runs the level selection's loading screen frame by frame and checks the bar, the two panels and
 * the moment the gameplay scene takes over. A test opens the scene, starts a load through
 * scene.loading, then steps time with runSeconds() or framesUntil(), which work at 60 frames a
 * second. Set-up goes in through fixture members such as loadDuration and gamePlayFails, and
 * builds counts how often a scene was built. The last tests add a caption and a tip to the panel
 * and check what a load writes there.
 */
#include <gtest/gtest.h>

#include "FlowSceneFixture.h"
#include "engine/services/LogCapture.h"
#include "engine/ui/Text.h"
#include "tests/engine/core/RuntimeTestAccess.h"
#include "tests/support/CaseName.h"

namespace flow_test {

// The game classes under test.
using namespace game;
namespace {

using LoadingHandlerTest = FlowSceneFixture;

TEST_F(LoadingHandlerTest, TheFirstFrameHidesTheLoadingPanel) {
    open("LevelSelection");
    EXPECT_FALSE(scene.loadingPanel->activeSelf());
    EXPECT_TRUE(scene.selectionPanel->activeSelf());
}

TEST_F(LoadingHandlerTest, TheBarFillsInRealTimeWhileTheGameIsPaused) {
    open("LevelSelection");
    // With the time scale at zero, game time stands still, so a bar driven by it would stay at 0
    // and the load would not finish.
    runtime().time().setTimeScale(0.0);
    scene.loading->LoadGamePlay();
    EXPECT_TRUE(scene.loadingPanel->activeSelf());
    EXPECT_FALSE(scene.selectionPanel->activeSelf());
    EXPECT_EQ(scene.loadingBar->fillAmount(), 0.0f);

    runSeconds(2.5);
    // 2.5 s of a 5 s bar is 0.5; the tolerance of 0.02 is 0.1 s, or six frames.
    EXPECT_NEAR(scene.loadingBar->fillAmount(), 0.5f, 0.02f);
    EXPECT_EQ(runtime().activeScene().name(), "LevelSelection");
    const int frames = framesUntil("GamePlay");
    // 150 frames so far, 300 of bar and the two frames before the load starts in all.
    EXPECT_GE(150 + frames, 300);
    EXPECT_LE(150 + frames, 305);
    // A single build shows that the frames after the bar is full do not ask for the scene again.
    EXPECT_EQ(builds["GamePlay"], 1);
}

// The expected time is the longer of bar and load, with the bar held between 1 and 15 s: a 5 s bar
// with an 8 s load gives 8, a 0.2 s bar gives 1 and a 40 s bar gives 15.
struct LoadCase {
    const char* name;
    float loadDuration;
    double loadSeconds;  // how long the gameplay scene takes to load
    double shownAfter;   // when it shows, in seconds of real time
};
// GoogleTest finds this by its name and parameter types and uses it to describe a failing case;
// without it the struct is printed as raw bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name << ": a " << c.loadDuration << " s bar and a " << c.loadSeconds
        << " s load show the scene after " << c.shownAfter << " s";
}

class LoadingDurationTest : public FlowSceneFixture,
                            public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadingDurationTest, TheSceneShowsWhenTheBarIsFullAndTheLoadHasFinished) {
    const LoadCase& c = GetParam();
    loadDuration = c.loadDuration;
    engine::RuntimeTestAccess::setSimulatedLoadSeconds(runtime(), c.loadSeconds);
    open("LevelSelection");
    scene.loading->LoadGamePlay();
    const int frames = framesUntil("GamePlay");
    // Stops here when the scene did not come, so that the division below works on a real count.
    ASSERT_GT(frames, 0);
    EXPECT_NEAR(frames / 60.0, c.shownAfter, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Loads, LoadingDurationTest,
                         ::testing::Values(LoadCase{"Instant", 5.0f, 0.0, 5.0},
                                           LoadCase{"FastLoad", 5.0f, 1.0, 5.0},
                                           LoadCase{"SlowLoad", 5.0f, 8.0, 8.0},
                                           LoadCase{"ShortestBar", 0.2f, 0.0, 1.0},
                                           LoadCase{"LongestBar", 40.0f, 0.0, 15.0}),
                         engine::test::NameFromField<&LoadCase::name>{});

TEST_F(LoadingHandlerTest, ASlowLoadKeepsTheFullBarOnScreen) {
    engine::RuntimeTestAccess::setSimulatedLoadSeconds(runtime(), 8.0);
    open("LevelSelection");
    scene.loading->LoadGamePlay();
    // One second after the 5 s bar has filled and two before the 8 s load ends.
    runSeconds(6.0);
    EXPECT_EQ(runtime().activeScene().name(), "LevelSelection");
    EXPECT_EQ(scene.loadingBar->fillAmount(), 1.0f);
    EXPECT_TRUE(scene.loadingPanel->activeInHierarchy());
}

TEST_F(LoadingHandlerTest, ASceneThatFailsToLoadBringsTheSelectionBack) {
    // Captures from before the load starts, so the warning cannot be missed.
    engine::LogCapture log;
    gamePlayFails = true;
    open("LevelSelection");
    scene.loading->LoadGamePlay();
    runSeconds(5.5);
    EXPECT_EQ(runtime().activeScene().name(), "LevelSelection");
    EXPECT_TRUE(scene.selectionPanel->activeSelf());
    EXPECT_FALSE(scene.loadingPanel->activeSelf());
    EXPECT_FALSE(scene.loading->IsLoading());
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "'GamePlay' failed to load"));

    // The player can choose again.
    gamePlayFails = false;
    // A true result also shows that the failed load no longer counts as running.
    EXPECT_TRUE(scene.loading->StartLoading(AllScenes::GamePlay));
    EXPECT_GT(framesUntil("GamePlay"), 0);
}

// The loading screen's caption and tip line, as the level selection's scene has them.
class LoadingLevelTextTest : public FlowSceneFixture {
  protected:
    // The texts are made after the scene is open and must be assigned before StartLoading(), which
    // writes to them.
    void openWithTexts() {
        open("LevelSelection");
        engine::Scene& s = runtime().activeScene();
        caption = s.createObject("Caption", &scene.loadingPanel->transform())
                      .addComponent<engine::Text>();
        tip = s.createObject("Tip", &scene.loadingPanel->transform()).addComponent<engine::Text>();
        caption->text = "GET READY";
        scene.loading->levelText = engine::refTo(caption);
        scene.loading->tipText = engine::refTo(tip);
        scene.loading->tips = {"Tip: Tab", "Tip: C", "Tip: Left Shift", "Tip: Escape"};
    }

    // Both texts belong to the level selection scene, so these pointers must not be used once
    // another scene has replaced it.
    engine::Text* caption = nullptr;
    engine::Text* tip = nullptr;
};

TEST_F(LoadingLevelTextTest, LoadingALevelNamesItAndShowsItsTip) {
    openWithTexts();
    // The stored level counts from 0: 2 is shown as "Level 3" and takes tips[2].
    GameData::Instance().SelectedLevel = 2;
    ASSERT_TRUE(scene.loading->StartLoading(AllScenes::GamePlay));
    EXPECT_EQ(caption->text, "Level 3");
    EXPECT_EQ(tip->text, "Tip: Left Shift");
    EXPECT_TRUE(scene.loadingPanel->activeSelf());
}

TEST_F(LoadingLevelTextTest, EachLevelHasItsTipInTurn) {
    openWithTexts();
    EXPECT_EQ(scene.loading->TipFor(0), "Tip: Tab");
    EXPECT_EQ(scene.loading->TipFor(3), "Tip: Escape");
    // The index wraps round the four tips: 4 gives tip 0 and 9 gives tip 1.
    EXPECT_EQ(scene.loading->TipFor(4), "Tip: Tab");
    EXPECT_EQ(scene.loading->TipFor(9), "Tip: C");
    // An empty list has no length to wrap by, so it needs its own answer, an empty text.
    scene.loading->tips.clear();
    EXPECT_EQ(scene.loading->TipFor(9), "");
}

TEST_F(LoadingLevelTextTest, LoadingAnotherSceneLeavesTheTextsAlone) {
    openWithTexts();
    ASSERT_TRUE(scene.loading->StartLoading(AllScenes::MainMenu));
    EXPECT_EQ(caption->text, "GET READY");
    EXPECT_EQ(tip->text, "");
}

}  // namespace
}  // namespace flow_test
