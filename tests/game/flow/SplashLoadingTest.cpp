/*
 * Checks the splash scene: a three-second bar on game time, the player's record loaded before the
 * main menu, and the frame rate target taken from the performance profile. Tests store a record or
 * a profile before opening Splash, then step frames at 60 a second until the menu shows.
 * recordAtBuild keeps what the game held when a scene was built, so the order of record and menu
 * can be checked afterwards.
 */
#include <gtest/gtest.h>

#include "FlowSceneFixture.h"
#include "tests/game/performance/PerformanceSettingsTestAccess.h"
#include "tests/support/CaseName.h"

namespace flow_test {

// The game classes under test.
using namespace game;
namespace {

using SplashLoadingTest = FlowSceneFixture;

TEST_F(SplashLoadingTest, OpensTheMainMenuAfterThreeSecondsOfGameTimeWithTheStoredRecordLoaded) {
    storeRecord(4);
    open("Splash");
    EXPECT_TRUE(scene.splashPanel->activeSelf());
    runSeconds(1.5);
    // 1.5 s of the 3 s bar.
    EXPECT_NEAR(scene.splashBar->fillAmount(), 0.5f, 0.02f);

    // 90 frames so far; the menu is requested after about 180 frames in all.
    const int frames = framesUntil("MainMenu");
    EXPECT_GE(90 + frames, 180);
    EXPECT_LE(90 + frames, 183);
    EXPECT_TRUE(recordAtBuild["MainMenu"].held);
    EXPECT_EQ(recordAtBuild["MainMenu"].unlockedLevels, 4);
    EXPECT_EQ(builds["MainMenu"], 1);
}

TEST_F(SplashLoadingTest, AFirstRunCreatesAndStoresTheDefaultRecordBeforeTheMenu) {
    // Confirms that the data starts empty, so the record found later was made by this run.
    ASSERT_EQ(storedRecord(), nullptr);
    open("Splash");
    ASSERT_GT(framesUntil("MainMenu"), 0);
    EXPECT_TRUE(recordAtBuild["MainMenu"].held);
    EXPECT_EQ(recordAtBuild["MainMenu"].unlockedLevels, 0);
    ASSERT_NE(storedRecord(), nullptr);
    EXPECT_EQ(storedRecord()->UnlockedLevels, 0);
}

TEST_F(SplashLoadingTest, TheBarStandsStillWhileTheGameIsPaused) {
    open("Splash");
    runSeconds(1.0);
    const float before = scene.splashBar->fillAmount();
    runtime().time().setTimeScale(0.0);
    // Longer than the whole bar, so a bar on real time would have reached the menu by now.
    runSeconds(5.0);
    EXPECT_EQ(scene.splashBar->fillAmount(), before);
    EXPECT_EQ(runtime().activeScene().name(), "Splash");
    runtime().time().setTimeScale(1.0);
    const int frames = framesUntil("MainMenu");
    // 180 frames less the 60 before the pause; the paused frames do not count.
    EXPECT_NEAR(frames, 120, 3);
}

TEST_F(SplashLoadingTest, ASecondStartWhileTheBarRunsChangesNothing) {
    open("Splash");
    runSeconds(2.0);
    // A second start that began the bar again would need about 180 more frames instead of the 60
    // left.
    scene.splash->LoadLevel();
    const int frames = framesUntil("MainMenu");
    EXPECT_NEAR(frames, 60, 3);
    // Leaves time for a second load of the menu, which would show as a second build.
    runSeconds(5.0);
    EXPECT_EQ(builds["MainMenu"], 1);
}

// The profile's value is passed on unchanged, -1 included.
struct FrameRateCase {
    int targetFps;
    int expectedTarget;
};
void PrintTo(const FrameRateCase& c, std::ostream* os) {
    *os << "profile at " << c.targetFps << " fps sets a target of " << c.expectedTarget;
}

class SplashFrameRateTest : public FlowSceneFixture,
                            public ::testing::WithParamInterface<FrameRateCase> {};

TEST_P(SplashFrameRateTest, TheProfileSetsTheFrameRateTargetAndLeavesTheQualityToTheMenu) {
    PerformanceData profile;
    profile.TargetFPS = GetParam().targetFps;
    profile.QualityIndex = 3;
    PerformanceSettingsTestAccess::UseProfile(profile);
    // Differs from the profile's 3, so a splash that applied the quality would be noticed.
    runtime().time().setQualityLevel(1);
    open("Splash");
    EXPECT_EQ(runtime().time().targetFrameRate(), GetParam().expectedTarget);
    EXPECT_EQ(runtime().time().qualityLevel(), 1);
}

INSTANTIATE_TEST_SUITE_P(Profiles, SplashFrameRateTest,
                         ::testing::Values(FrameRateCase{30, 30}, FrameRateCase{60, 60},
                                           FrameRateCase{-1, -1}),
                         [](const auto& info) {
                             // GoogleTest allows no minus sign in a test name, so the number goes
                             // through a helper and is not appended as it is.
                             return engine::test::caseNameOf("TargetFps", info.param.targetFps);
                         });

}  // namespace
}  // namespace flow_test
