/*
 * Drives the gameplay handler through a level start, the end of an intro and the play-time
 * display, in a scene built afresh by the fixture. Tests fill options and onBuilt first, because
 * startLevel loads the scene, which reads both, and then runs one frame. The state after that
 * frame is the state after the handler's start steps. What happens inside the frame is seen
 * through a ProbeLevel, whose callbacks run while the handler is still working. Later moments are
 * reached with runSeconds, which steps frames of 1/60 s, and the play-time formatting is checked
 * without any scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GameplaySceneFixture.h"
#include "engine/services/LogCapture.h"
#include "tests/support/CaseName.h"

namespace gameplay_test {

// The game classes under test.
using namespace game;
namespace {

using ::testing::ElementsAre;

void expectNear(const engine::Vec3& actual, const engine::Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The same rotation, whatever the sign of the quaternion.
void expectSameRotation(const engine::Quat& actual, const engine::Quat& expected) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // and q and -q give 1 and -1 for the same one. The tolerance therefore accepts a difference of
    // about half a degree.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

using GamePlayHandlerTest = GameplaySceneFixture;

// WithParamInterface adds only the parameter, because the fixture already derives from
// testing::Test and TestWithParam would bring in that base a second time.
class PlayerPlacementTest : public GameplaySceneFixture,
                            public ::testing::WithParamInterface<int> {};

TEST_P(PlayerPlacementTest, TheFirstFramePutsThePlayerAtTheSelectedLevelsStartAndReportsOneStart) {
    const int selected = GetParam();
    startLevel(selected);

    const engine::Transform& start = scene.startPoints[selected]->transform();
    const engine::Transform& body = scene.player->transform();
    // The fixture spreads the start points so that a wrong index shows: index 3 stands at (6, 0,
    // 8) turned by 50 degrees, index 9 at (18, 0, 14) turned by 110. The player itself is built at
    // the origin.
    expectNear(body.position(), start.position());
    expectSameRotation(body.rotation(), start.rotation());
    // The camera takes the pitch of the start point's first child.
    expectSameRotation(scene.playerCamera->transform().localRotation(),
                       start.child(0)->localRotation());
    EXPECT_EQ(GamePlayHandler::Instance.get(), scene.handler.get());
    EXPECT_EQ(scene.handler->CurrentLevel(), scene.levels[selected].get());

    const std::string level = std::to_string(selected + 1);
    // ElementsAre matches the whole list, so a second start event or any other design event fails
    // the test. The event counts levels from one: index 3 is reported as Lvl_4.
    EXPECT_THAT(designIds(), ElementsAre("Game Data:Lvl_" + level + ":Start"));
}

// The parameter is the selected level's index; the case is named after the level (index + 1).
INSTANTIATE_TEST_SUITE_P(Levels, PlayerPlacementTest, ::testing::Values(0, 3, 9),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });

// The query runs inside OnSceneLoad, in the frame that moves the player, so a move that reached
// the physics world only on a later step would be missed. The start point lies at x = 4 while the
// player was built at x = 0 with a box only 0.5 wide.
TEST_F(GamePlayHandlerTest, PlacingThePlayerReachesThePhysicsWorldInTheSameFrame) {
    // A body standing on the start point would be found there by a query at once.
    engine::Vec3 queried{0.0f};
    bool found = false;
    options.probeLevel = 2;
    onBuilt = [&](SceneHandles& handles) {
        handles.player->addComponent<engine::BoxCollider>()->size = {0.5f, 2.0f, 0.5f};
        // The handles parameter refers to the fixture's scene member, so capturing it by reference
        // stays valid after the build. The results live in the test body, which outlasts the frame
        // that calls this.
        handles.probe(2)->onSceneLoad = [&] {
            const engine::Vec3 feet = handles.startPoints[2]->transform().position();
            // The ray starts 5 above the feet and is 5.5 long, so it ends half a unit below them.
            // The Player mask keeps the floor, whose top is at the same height as the feet, from
            // counting as a hit.
            auto hit = engine::PhysicsWorld::of(rt.rt()).raycast(
                feet + engine::Vec3{0, 5, 0}, {0, -1, 0}, 5.5f,
                engine::LayerTable::maskOf(rt->layers().nameToLayer("Player")));
            found = hit.has_value();
            if (hit)
                queried = hit->point;
        };
    };
    startLevel(2);
    ASSERT_TRUE(found);
    EXPECT_NEAR(queried.x, scene.startPoints[2]->transform().position().x, 1e-3f);
}

TEST_F(GamePlayHandlerTest, StartStepsRunInOrderBeforeControlIsHandedOver) {
    options.probeLevel = 3;
    struct Seen {
        engine::Vec3 player{0.0f};
        bool music = false;
        std::vector<std::string> events;
        bool playerActive = false;
        bool levelActive = false;
    } atSceneLoad, atActivate;
    onBuilt = [&](SceneHandles& handles) {
        ProbeLevel* probe = handles.probe(3);
        // The two callbacks share this snapshot. They take copies of it and of the probe pointer,
        // because both are locals of onBuilt and are gone when the callbacks run in the first
        // frame.
        auto look = [&, probe](Seen& seen) {
            seen.player = handles.player->transform().position();
            AudioManager* manager = AudioManager::Instance.get();
            seen.music = manager && manager->MusicSource->isPlaying() &&
                         manager->MusicSource->clip() == AudioClipSources::Instance->GPMusic;
            seen.events = designIds();
            seen.playerActive = handles.player->activeSelf();
            seen.levelActive = probe->object().activeSelf();
        };
        probe->onSceneLoad = [&, look] { look(atSceneLoad); };
        probe->onPlayerActivate = [&, look] { look(atActivate); };
    };
    startLevel(3);

    // Placed, music on, start reported; then the scene-load step; then control.
    expectNear(atSceneLoad.player, scene.startPoints[3]->transform().position());
    EXPECT_TRUE(atSceneLoad.music);
    EXPECT_THAT(atSceneLoad.events, ElementsAre("Game Data:Lvl_4:Start"));
    EXPECT_THAT(scene.probe(3)->calls, ElementsAre("OnSceneLoad", "OnPlayerActivate"));
    // The probe notes the state before it calls the base class, so the player and the level object
    // must already be switched on when OnPlayerActivate begins.
    EXPECT_TRUE(atActivate.playerActive);
    EXPECT_TRUE(atActivate.levelActive);
    EXPECT_NEAR(AudioManager::Instance->MusicSource->volume, 0.35f, 1e-6f);
}

TEST_F(GamePlayHandlerTest, ALevelWithoutIntroHandsOverControlInTheFirstFrame) {
    options.probeLevel = 0;
    startLevel(0);
    EXPECT_TRUE(scene.player->activeSelf());
    EXPECT_TRUE(scene.levels[0]->object().activeSelf());
    EXPECT_FALSE(scene.cutCam->object().activeSelf());
    EXPECT_FALSE(scene.handler->IsIntroPlaying());
    EXPECT_THAT(scene.probe(0)->calls, ElementsAre("OnSceneLoad", "OnPlayerActivate"));
    // Only the selected level's script is called.
    EXPECT_FALSE(scene.levels[1]->object().activeSelf());
}

TEST_F(GamePlayHandlerTest, AnIntroLastsItsLengthInRealTimeWhateverTheTimeScale) {
    options.probeLevel = 5;
    options.intros[5] = 12.0f;
    startLevel(5);
    rt->time().setTimeScale(0.5);

    EXPECT_FALSE(scene.player->activeSelf());
    EXPECT_TRUE(scene.cutCam->object().activeSelf());
    EXPECT_EQ(scene.intros[5]->state(), engine::SequenceState::Playing);
    EXPECT_TRUE(scene.handler->IsIntroPlaying());
    EXPECT_THAT(scene.probe(5)->calls, ElementsAre("OnSceneLoad"));

    // 11.9 s are 714 frames, 715 with the one from startLevel, just short of the 720 that make 12
    // s. The 12 frames that follow carry it past the end. Measured in game time, at half scale,
    // the intro would be only half over by then.
    runSeconds(11.9);
    EXPECT_FALSE(scene.player->activeSelf());
    runSeconds(0.2);
    EXPECT_TRUE(scene.player->activeSelf());
    EXPECT_FALSE(scene.cutCam->object().activeSelf());
    // At half time scale a sequence that follows game time has played only about 6 of its 12
    // seconds, so Stopped means that it was ended and did not run out.
    EXPECT_EQ(scene.intros[5]->state(), engine::SequenceState::Stopped);
    EXPECT_TRUE(scene.levels[5]->object().activeSelf());
    EXPECT_THAT(scene.probe(5)->calls, ElementsAre("OnSceneLoad", "OnPlayerActivate"));
    EXPECT_FALSE(scene.handler->IsIntroPlaying());
}

TEST_F(GamePlayHandlerTest, SkippingTheIntroEndsItOnceAndForAll) {
    options.probeLevel = 1;
    options.intros[1] = 12.0f;
    startLevel(1);
    runSeconds(2.0);
    scene.handler->SkipTimeLine();

    EXPECT_TRUE(scene.player->activeSelf());
    EXPECT_FALSE(scene.cutCam->object().activeSelf());
    EXPECT_EQ(scene.intros[1]->state(), engine::SequenceState::Stopped);
    EXPECT_TRUE(scene.levels[1]->object().activeSelf());
    EXPECT_THAT(scene.probe(1)->calls, ElementsAre("OnSceneLoad", "OnPlayerActivate"));

    // Neither the intro's own end nor a second skip runs the end steps again.
    scene.handler->SkipTimeLine();
    // Two seconds had passed before the skip, so these 12 go beyond the moment at which the intro
    // would have ended by itself.
    runSeconds(12.0);
    EXPECT_THAT(scene.probe(1)->calls, ElementsAre("OnSceneLoad", "OnPlayerActivate"));
}

// How an intro ends before its sequence has run out.
enum class IntroEnd { Skipped, RanOutWhilePaused };
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// enum. The words hold only letters, which keeps them usable in case names.
void PrintTo(IntroEnd end, std::ostream* os) {
    *os << (end == IntroEnd::Skipped ? "Skipped" : "RanOutWhilePaused");
}

class IntroEndTest : public GameplaySceneFixture, public ::testing::WithParamInterface<IntroEnd> {};

TEST_P(IntroEndTest, TheSkipButtonIsHiddenOnceTheIntroEnds) {
    options.intros[1] = 4.0f;
    startLevel(1);
    runSeconds(1.0);
    // The button is built switched off, so the checks below mean something only if the intro has
    // really shown it.
    ASSERT_TRUE(scene.skipButton->activeInHierarchy());  // the intro shows it

    if (GetParam() == IntroEnd::Skipped) {
        scene.handler->SkipTimeLine();
    } else {
        // The sequence follows game time and stands still; the intro ends in real time.
        scene.ui->OpenPausePanel();
        // With the second already played this makes about 4.2 s of real time, past the intro's 4
        // s, while the sequence still stands near its first second, within the range in which its
        // track shows the button.
        runSeconds(3.2);
    }
    ASSERT_TRUE(scene.player->activeSelf());  // the intro is over
    EXPECT_FALSE(scene.skipButton->activeSelf());
    // More frames after the end would reveal a track that is still being applied and switches the
    // button on again.
    runSeconds(1.0);
    EXPECT_FALSE(scene.skipButton->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Ends, IntroEndTest,
                         ::testing::Values(IntroEnd::Skipped, IntroEnd::RanOutWhilePaused),
                         engine::test::NameFromPrint{});

TEST_F(GamePlayHandlerTest, TheRemainingDirtPreviewRunsWhenThePlayerGetsControlAfterAnIntro) {
    options.intros[4] = 3.0f;
    startLevel(4);
    EXPECT_FALSE(scene.preview->isWorking);
    runSeconds(3.1);
    EXPECT_TRUE(scene.preview->isWorking);
}

TEST_F(GamePlayHandlerTest, TheRemainingDirtPreviewRunsWhenAPlayerWithoutIntroGetsControl) {
    // Control comes in the handler's first frame, before the preview's own first frame.
    startLevel(0);
    rt.frames(1);
    EXPECT_TRUE(scene.preview->isWorking);
    // It waits its second, then rises and falls for a second each, and ends.
    runSeconds(3.2);
    EXPECT_FALSE(scene.preview->isWorking);
}

TEST_F(GamePlayHandlerTest, WithoutPlayerOrStartPointThePlayerStaysAndTheRestOfTheStartRuns) {
    options.probeLevel = 2;
    // No level script gets a PlayerPos, so the player has to remain at the origin where it was
    // built instead of moving to (4, 0, 7).
    options.withStartPoints = false;
    startLevel(2);
    expectNear(scene.player->transform().position(), {0, 0, 0});
    EXPECT_THAT(designIds(), ElementsAre("Game Data:Lvl_3:Start"));
    EXPECT_THAT(scene.probe(2)->calls, ElementsAre("OnSceneLoad", "OnPlayerActivate"));
}

TEST_F(GamePlayHandlerTest, ASelectedLevelTheSceneLacksIsReportedWithoutFailing) {
    options.levelCount = 4;
    // The capture has to exist before startLevel, since the error is logged during the load or the
    // first frame.
    engine::LogCapture log;
    // Index 7 lies beyond the four entries of AllLevels. The message and the event still name it,
    // counted from one, as level 8.
    startLevel(7);
    EXPECT_EQ(scene.handler->CurrentLevel(), nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no level script for level 8"));
    EXPECT_THAT(designIds(), ElementsAre("Game Data:Lvl_8:Start"));
    rt.frames(10);
    EXPECT_EQ(scene.handler->PlayTime(), "00:10");
}

TEST_F(GamePlayHandlerTest, PlayTimeCountsGameTimeOnly) {
    startLevel(0);
    runSeconds(30.0);
    EXPECT_NEAR(scene.handler->TimeSinceLevelStarted, 30.0f, 0.05f);
    rt->time().setTimeScale(0.0);
    runSeconds(60.0);
    // A full minute of frames at scale 0 adds nothing. The 15 s after it bring the total to about
    // 45 s, which is shown rounded down to 00:40.
    EXPECT_NEAR(scene.handler->TimeSinceLevelStarted, 30.0f, 0.05f);
    rt->time().setTimeScale(1.0);
    runSeconds(15.0);
    EXPECT_EQ(scene.handler->PlayTime(), "00:40");
}

struct PlayTimeCase {
    float seconds;
    const char* shown;
};
void PrintTo(const PlayTimeCase& c, std::ostream* os) {
    *os << c.seconds << " s shows as " << c.shown;
}

// FormatPlayTime is static and needs no scene, so these cases do without the fixture and its
// runtime.
class PlayTimeFormatTest : public ::testing::TestWithParam<PlayTimeCase> {};

TEST_P(PlayTimeFormatTest, ShowsWholeTenSecondStepsOfAtLeastTenSecondsInMinutesThatDoNotWrap) {
    EXPECT_EQ(GamePlayHandler::FormatPlayTime(GetParam().seconds), GetParam().shown);
}

// Seconds are cut down to a multiple of ten and raised to at least ten: 125.4 becomes 120, shown
// as 02:00. Minutes run on past 59 and 99, so 3725 gives 62:00. Huge values stop at 2000000000 s,
// which is 33333333:20, while negative, NaN and infinite input gives the minimum. Case names come
// from the seconds, so each value may appear only once.
INSTANTIATE_TEST_SUITE_P(
    Times, PlayTimeFormatTest,
    ::testing::Values(PlayTimeCase{0.0f, "00:10"}, PlayTimeCase{7.3f, "00:10"},
                      PlayTimeCase{9.0f, "00:10"}, PlayTimeCase{19.9f, "00:10"},
                      PlayTimeCase{20.0f, "00:20"}, PlayTimeCase{47.0f, "00:40"},
                      PlayTimeCase{59.0f, "00:50"}, PlayTimeCase{59.9f, "00:50"},
                      PlayTimeCase{60.0f, "01:00"}, PlayTimeCase{61.0f, "01:00"},
                      PlayTimeCase{100.0f, "01:40"}, PlayTimeCase{125.4f, "02:00"},
                      PlayTimeCase{3599.0f, "59:50"}, PlayTimeCase{3600.0f, "60:00"},
                      PlayTimeCase{3725.0f, "62:00"}, PlayTimeCase{5999.0f, "99:50"},
                      PlayTimeCase{6000.0f, "100:00"}, PlayTimeCase{6005.0f, "100:00"},
                      PlayTimeCase{36125.0f, "602:00"}, PlayTimeCase{1.0e30f, "33333333:20"},
                      PlayTimeCase{-5.0f, "00:10"},
                      PlayTimeCase{std::numeric_limits<float>::quiet_NaN(), "00:10"},
                      PlayTimeCase{std::numeric_limits<float>::infinity(), "00:10"}),
    [](const auto& info) { return engine::test::caseNameOf(info.param.seconds, "seconds"); });

}  // namespace
}  // namespace gameplay_test
