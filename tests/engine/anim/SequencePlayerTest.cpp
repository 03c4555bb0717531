/*
 * Plays a one-second camera flight through a SequencePlayer and checks state, time, target pose
 * and stop notifications as frames go by. The fixture builds the scene, the track and a counter of
 * stopped events; tests then change fields such as duration, extrapolation or added tracks before
 * calling play. Time moves only through rt.frames, where 60 frames make one second, so expected
 * values follow from the frame count. Parameterised suites cover the end modes, the two clocks and
 * what a stop undoes on tracks that switch objects on and off.
 */
#include <gtest/gtest.h>

#include "engine/anim/SequencePlayer.h"
#include "engine/core/Runtime.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/CaseName.h"

namespace engine::test {
namespace {

class SequencePlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        camera.transform().setLocalPosition({3, 1, 0});
        // Counts every raise of the stopped event, so a test can tell one stop from none or from a
        // repeated one.
        player->stopped.addListener([this] { ++stops; });
        // The camera flies along z from -10 to 0 over the first second; x and y stay.
        SequenceTrack flight;
        flight.target = camera.ref();
        // The line from -10 at 0 s to 0 at 1 s gives z = -10 + 10 * t, which is where the expected
        // positions below come from: 0.5 s gives -5, 0.75 s gives -2.5.
        flight.position.z = AnimationCurve::linear(0, -10, 1, 0);
        player->tracks.push_back(flight);
        player->duration = 1.0f;
    }

    float cameraZ() const { return camera.transform().localPosition().z; }

    // The order of these members matters: they are initialised from top to bottom, and the objects
    // and the player are made out of the runtime's scene, so rt has to come first.
    TestRuntime rt;
    SceneObject& camera = rt.scene().createObject("Camera");
    SceneObject& director = rt.scene().createObject("Director");
    SequencePlayer* player = director.addComponent<SequencePlayer>();
    int stops = 0;
};

TEST_F(SequencePlayerTest, PlayStartsAtZeroAndMovesTheTrackTargetWithGameTime) {
    EXPECT_EQ(player->state(), SequenceState::Stopped);
    rt.frames(5);
    EXPECT_FLOAT_EQ(cameraZ(), 0.0f);  // not playing: untouched

    // Play is reached by its name here, and the assertion stops the test if no such method was
    // found, since everything after it depends on playing.
    ASSERT_TRUE(player->call("Play"));  // as a scene-bound event would
    EXPECT_EQ(player->state(), SequenceState::Playing);
    EXPECT_FLOAT_EQ(cameraZ(), -10.0f);  // posed at once
    // 30 frames of 1/60 s are 0.5 s, half of the flight.
    rt.frames(30);
    EXPECT_NEAR(player->time(), 0.5, 1e-9);
    EXPECT_NEAR(cameraZ(), -5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera.transform().localPosition().x, 3.0f);  // axes without curves stay
    EXPECT_FLOAT_EQ(camera.transform().localPosition().y, 1.0f);
}

// What one extrapolation mode should leave behind after running past the end: the state, the time,
// the number of stopped events and the camera's z.
struct EndCase {
    SequenceExtrapolation extrapolation;
    SequenceState state;
    double time;
    int stops;
    float cameraZ;
};
// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter when a case fails, in place of a dump of its bytes.
void PrintTo(const EndCase& c, std::ostream* os) {
    const char* state = c.state == SequenceState::Playing  ? "playing"
                        : c.state == SequenceState::Paused ? "paused"
                                                           : "stopped";
    *os << enumName(c.extrapolation) << ": " << state << " at " << c.time << " s after " << c.stops
        << " stop(s), camera at z " << c.cameraZ;
}

class SequencePlayerEnd : public SequencePlayerTest,
                          public ::testing::WithParamInterface<EndCase> {};

TEST_P(SequencePlayerEnd, ExtrapolationDecidesWhatHappensAtTheEnd) {
    const EndCase& c = GetParam();
    player->extrapolation = c.extrapolation;
    player->play();
    rt.frames(75);  // 1.25 s of a 1 s sequence
    EXPECT_EQ(player->state(), c.state);
    EXPECT_NEAR(player->time(), c.time, 1e-6);
    EXPECT_EQ(stops, c.stops);
    EXPECT_NEAR(cameraZ(), c.cameraZ, 1e-3f);
}

// All three cases run 1.25 s of a 1 s sequence. Hold stays playing with its time pinned at 1 s,
// while Loop wraps to 1.25 - 1 = 0.25 s, where the flight is at -10 + 2.5 = -7.5. Neither counts
// as a stop.
INSTANTIATE_TEST_SUITE_P(
    Modes, SequencePlayerEnd,
    ::testing::Values(
        // None poses the last frame, then stops and rewinds.
        EndCase{SequenceExtrapolation::None, SequenceState::Stopped, 0.0, 1, 0.0f},
        EndCase{SequenceExtrapolation::Hold, SequenceState::Playing, 1.0, 0, 0.0f},
        EndCase{SequenceExtrapolation::Loop, SequenceState::Playing, 0.25, 0, -7.5f}),
    NameFromField<&EndCase::extrapolation>{});

TEST_F(SequencePlayerTest, StopsAtTheEndOnTheFrameThatReachesIt) {
    player->duration = 0.5f;
    player->play();
    // Half a second is 30 frames. The test looks at frame 29 and frame 31 and leaves out frame 30,
    // where rounding in the summed time could fall on either side of the end.
    rt.frames(29);
    EXPECT_EQ(player->state(), SequenceState::Playing);
    rt.frames(2);
    EXPECT_EQ(player->state(), SequenceState::Stopped);
    EXPECT_EQ(stops, 1);
    // The time rewinds on stopping, but the camera keeps the last pose and does not jump back to
    // -10.
    EXPECT_NEAR(cameraZ(), -5.0f, 1e-4f);  // the pose at 0.5 s
}

TEST_F(SequencePlayerTest, PauseHoldsResumeContinuesAndPlayStartsOver) {
    player->play();
    rt.frames(30);
    player->pause();
    EXPECT_EQ(player->state(), SequenceState::Paused);
    // Half a second passes while paused and must not count, so the 15 frames after resume bring
    // the time to 0.5 + 0.25 = 0.75 s.
    rt.frames(30);
    EXPECT_NEAR(player->time(), 0.5, 1e-9);
    player->resume();
    rt.frames(15);
    EXPECT_NEAR(player->time(), 0.75, 1e-9);
    EXPECT_NEAR(cameraZ(), -2.5f, 1e-4f);

    player->pause();
    player->play();  // from the start, even when paused
    EXPECT_EQ(player->state(), SequenceState::Playing);
    EXPECT_EQ(player->time(), 0.0);
    EXPECT_FLOAT_EQ(cameraZ(), -10.0f);
    // Neither pausing nor restarting from a pause counts as a stop, so listeners have heard
    // nothing so far.
    EXPECT_EQ(stops, 0);
}

TEST_F(SequencePlayerTest, StopRewindsAndRaisesStoppedOnlyWhenSomethingStopped) {
    // Stopping a player that never played must stay silent; the second stop further down checks
    // the same for one that has already stopped.
    player->stop();
    EXPECT_EQ(stops, 0);
    player->play();
    rt.frames(10);
    player->stop();
    EXPECT_EQ(player->state(), SequenceState::Stopped);
    EXPECT_EQ(player->time(), 0.0);
    EXPECT_EQ(stops, 1);
    player->stop();
    EXPECT_EQ(stops, 1);
    // Frames after a stop must not move the time on from zero.
    rt.frames(10);
    EXPECT_EQ(player->time(), 0.0);

    player->play();
    player->pause();
    player->stop();  // a paused sequence stops too
    EXPECT_EQ(stops, 2);
}

// The sequence time one clock should show after 30 frames while the game's time scale is zero.
struct ClockCase {
    SequenceUpdateMode mode;
    double timeAfterHalfASecond;
};
void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << enumName(c.mode) << ": at " << c.timeAfterHalfASecond << " s after half a second";
}

class SequencePlayerClock : public SequencePlayerTest,
                            public ::testing::WithParamInterface<ClockCase> {};

TEST_P(SequencePlayerClock, FollowsScaledOrRealTimeAtTimeScaleZero) {
    player->updateMode = GetParam().mode;
    // Set before play, so that no frame runs at normal speed. Game time then stands still at 0,
    // while unscaled time still gains 30/60 = 0.5 s.
    rt->time().setTimeScale(0.0);
    player->play();
    rt.frames(30);
    EXPECT_NEAR(player->time(), GetParam().timeAfterHalfASecond, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Modes, SequencePlayerClock,
                         ::testing::Values(ClockCase{SequenceUpdateMode::GameTime, 0.0},
                                           ClockCase{SequenceUpdateMode::UnscaledGameTime, 0.5}),
                         NameFromField<&ClockCase::mode>{});

TEST_F(SequencePlayerTest, PlayOnAwakeStartsBeforeTheFirstFrameStep) {
    SceneObject& other = rt.scene().createObject("Other");
    auto* awake = other.addComponent<SequencePlayer>();
    awake->playOnAwake = true;
    // Three seconds is far more than the one frame run here, so the player cannot reach its end
    // and stop before the check.
    awake->duration = 3.0f;
    rt.frames(1);
    EXPECT_EQ(awake->state(), SequenceState::Playing);
    // Exactly one frame's time shows that playing had begun before that frame advanced the
    // sequence; a start after the step would leave 0.
    EXPECT_NEAR(awake->time(), 1.0 / 60.0, 1e-9);
    EXPECT_EQ(player->state(), SequenceState::Stopped);  // the default is off
}

TEST_F(SequencePlayerTest, ActiveWindowSwitchesTheTargetOnOnlyInsideIt) {
    SceneObject& banner = rt.scene().createObject("Banner");
    SequenceTrack show;
    show.target = banner.ref();
    show.activeFrom = 0.25f;
    show.activeTo = 0.75f;
    player->tracks.push_back(show);
    player->extrapolation = SequenceExtrapolation::Hold;

    player->play();
    // play applies the pose at time 0 at once, which is outside the window, so the banner is
    // hidden before any frame has run.
    EXPECT_FALSE(banner.activeSelf());
    // The checks fall at frames 14, 16 and 46, on either side of the edges at 0.25 s (frame 15)
    // and 0.75 s (frame 45), so rounding at an edge cannot decide the result.
    rt.frames(14);  // 0.233 s
    EXPECT_FALSE(banner.activeSelf());
    rt.frames(2);  // 0.267 s
    EXPECT_TRUE(banner.activeSelf());
    rt.frames(30);  // 0.767 s
    EXPECT_FALSE(banner.activeSelf());
}

// A stop in the middle of the sequence: the banner's active window is [0.25, 0.75) s.
struct StopCase {
    // Becomes the name of the test case as well as its printed form.
    const char* name;
    bool activeBefore;
    int framesBeforeStop;
    int pausedFrames;  // then frames at time scale 0, in which the sequence stands still
    bool activeAtStop;
};
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class SequencePlayerStop : public SequencePlayerTest,
                           public ::testing::WithParamInterface<StopCase> {};

TEST_P(SequencePlayerStop, UndoesWhatTheActivationTracksSwitched) {
    const StopCase& c = GetParam();
    SceneObject& banner = rt.scene().createObject("Banner");
    banner.setActive(c.activeBefore);
    SequenceTrack show;
    show.target = banner.ref();
    show.activeFrom = 0.25f;
    show.activeTo = 0.75f;
    player->tracks.push_back(show);

    player->play();
    rt.frames(c.framesBeforeStop);
    // The state stays Playing with the time frozen, and frames keep running. The last case spends
    // 120 of them this way, so a pose applied again and again must not replace the remembered
    // state from before play.
    rt->time().setTimeScale(0.0);
    rt.frames(c.pausedFrames);
    ASSERT_EQ(banner.activeSelf(), c.activeAtStop);  // what the track made of it

    player->stop();
    EXPECT_EQ(player->state(), SequenceState::Stopped);
    // The banner goes back to what it was before play, whichever way the track had switched it.
    EXPECT_EQ(banner.activeSelf(), c.activeBefore);
    rt.frames(30);  // a stopped sequence leaves it alone
    EXPECT_EQ(banner.activeSelf(), c.activeBefore);
}

// The frame counts place the stop relative to the window: 30 frames are 0.5 s, inside it; 6 are
// 0.1 s, before it; 54 are 0.9 s, after it. All lie below the 1 s duration, so the sequence is
// still playing when stop is called.
INSTANTIATE_TEST_SUITE_P(
    Cases, SequencePlayerStop,
    ::testing::Values(StopCase{"HiddenShownInsideTheWindow", false, 30, 0, true},
                      StopCase{"ShownHiddenBeforeTheWindow", true, 6, 0, false},
                      StopCase{"ShownHiddenAfterTheWindow", true, 54, 0, false},
                      StopCase{"HiddenShownInsideTheWindowWhilePaused", false, 30, 120, true}),
    NameFromField<&StopCase::name>{});

TEST_F(SequencePlayerTest, ARestartedSequenceStillUndoesToTheStateBeforeItsFirstPlay) {
    SceneObject& banner = rt.scene().createObject("Banner");
    banner.setActive(false);
    SequenceTrack show;
    show.target = banner.ref();
    // The window opens at 0, so play shows the banner at once and no frames are needed.
    show.activeFrom = 0.0f;
    player->tracks.push_back(show);
    player->extrapolation = SequenceExtrapolation::Hold;

    player->play();
    ASSERT_TRUE(banner.activeSelf());
    // The second play finds the banner shown by the first one. If it took that as the state to
    // return to, the stop would leave the banner visible.
    player->play();  // from the start again, the banner still shown
    player->stop();
    EXPECT_FALSE(banner.activeSelf());
}

TEST_F(SequencePlayerTest, LengthComesFromTheTracksWhenNoDurationIsSet) {
    player->duration = 0.0f;
    SequenceTrack late;
    late.target = camera.ref();
    late.rotation.y = AnimationCurve::linear(0, 0, 2, 90);
    player->tracks.push_back(late);
    // With a duration of 0 the longest curve decides: the flight ends at 1 s and the turn at 2 s,
    // so the length is 2.
    EXPECT_DOUBLE_EQ(player->length(), 2.0);

    player->play();
    // 119 frames are about 1.98 s, just short of the end; two more make about 2.02 s and pass it.
    rt.frames(119);
    EXPECT_EQ(player->state(), SequenceState::Playing);
    rt.frames(2);
    EXPECT_EQ(player->state(), SequenceState::Stopped);
    EXPECT_NEAR(camera.transform().localEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(SequencePlayerTest, TrackWhoseTargetIsGoneIsSkipped) {
    player->play();
    // The camera is destroyed while its track is playing. The track stays in the list with an
    // empty reference, and the sequence keeps its time as if nothing had happened.
    rt->destroy(camera);
    rt.frames(30);
    EXPECT_TRUE(player->tracks[0].target.empty());
    EXPECT_EQ(player->state(), SequenceState::Playing);
    EXPECT_NEAR(player->time(), 0.5, 1e-9);
}

}  // namespace
}  // namespace engine::test
