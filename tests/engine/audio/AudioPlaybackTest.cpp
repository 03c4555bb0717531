/*
 * Follows a source through its playback states: playing, paused, stopped, looping, one-shots, and
 * going inactive or being destroyed. Each test calls the source, steps the runtime by whole frames
 * and then checks the source's own state against the events and voices in the recording backend. A
 * frame lasts 1/64 s, which binary floating point holds exactly, so most times can be compared
 * without a tolerance. The fixture's clip is one second long, or 64 frames. Events are recorded at
 * the call itself, while voices appear only once a frame has run.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "engine/services/LogCapture.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

using AudioPlayback = AudioTest;

TEST_F(AudioPlayback, TimeAdvancesByRealFrameTimeEvenWhenTheGameIsPaused) {
    source->play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0);
    rt.frames(16);
    EXPECT_DOUBLE_EQ(source->time(), 0.25);
    // A time scale of 0 stops game time, but audio follows real frame time and must move another
    // 16/64 s.
    rt->time().setTimeScale(0.0);
    rt.frames(16);
    EXPECT_DOUBLE_EQ(source->time(), 0.5);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioPlayback, LoopingClipWrapsAndKeepsPlaying) {
    source->loop = true;
    source->play();
    rt.frames(80);  // 1.25 s through a 1 s clip
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.25);
    // Passing the end of a looping clip is no finish, so no event is raised for it.
    EXPECT_TRUE(recorder->events(AudioEventKind::Finished).empty());
}

TEST_F(AudioPlayback, ClipThatDoesNotLoopStopsAtItsEndAndRewinds) {
    source->setClip(constantClip("Blip", 0.5));
    source->play();
    // The 0.5 s clip needs 32 frames, so 31 is the last count at which it still plays and the next
    // frame ends it.
    rt.frames(31);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 31.0 / 64.0);
    rt.frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0);
    ASSERT_EQ(recorder->events(AudioEventKind::Finished).size(), 1u);
    rt.frames(4);
    EXPECT_TRUE(recorder->lastFrame().voices.empty());
    // Further frames must not report the same finish again.
    EXPECT_EQ(recorder->events(AudioEventKind::Finished).size(), 1u);
}

TEST_F(AudioPlayback, PitchScalesHowFastTimeMoves) {
    struct Case {
        float pitch;
        double afterEightFrames;  // 0.125 s of real time
    };
    const Case cases[] = {
        {1.0f, 0.125}, {2.0f, 0.25}, {0.5f, 0.0625}, {7.0f, 0.375 /* 3 */}, {0.0f, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        // Stopping rewinds, so each case measures from 0 and not from where the last one ended.
        source->stop();
        source->pitch = c.pitch;
        source->play();
        rt.frames(8);
        EXPECT_DOUBLE_EQ(source->time(), c.afterEightFrames);
    }
}

// Playing at pitch -1 from the stopped state begins at the end of the clip: 16 frames back from 1
// s is 0.75, and 64 frames reach the start, which counts as the finish. The tolerance allows for a
// starting place that is not exactly 1.0.
TEST_F(AudioPlayback, NegativePitchPlaysBackwardsFromTheEnd) {
    source->pitch = -1.0f;
    source->play();
    rt.frames(16);
    EXPECT_NEAR(source->time(), 0.75, 1e-9);
    rt.frames(48);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(recorder->events(AudioEventKind::Finished).size(), 1u);
}

TEST_F(AudioPlayback, PauseHoldsThePlaceSilentlyAndUnPauseGoesOn) {
    source->play();
    rt.frames(8);
    source->pause();
    // A source paused by its own call reports that it is not playing, unlike one that is merely
    // held by a paused listener.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    rt.frames(8);
    EXPECT_DOUBLE_EQ(source->time(), 0.125);
    EXPECT_EQ(heardRms(), 0.0f);
    source->unPause();
    rt.frames(8);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.25);
    EXPECT_GT(heardRms(), 0.0f);
}

// Pausing an idle source must leave no paused state behind that could affect the next play.
TEST_F(AudioPlayback, PauseWithNothingPlayingDoesNothing) {
    source->pause();
    EXPECT_FALSE(source->isPaused());
    source->play();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioPlayback, StopRewindsAndPlayWhilePlayingStartsOver) {
    source->play();
    rt.frames(8);
    // Playing again without a stop starts over from 0; it does not carry on from 0.125.
    source->play();
    EXPECT_EQ(source->time(), 0.0);
    rt.frames(4);
    EXPECT_DOUBLE_EQ(source->time(), 0.0625);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0);

    // The restart is a new voice: the first is cut, the second starts.
    const auto plays = recorder->events(AudioEventKind::Play);
    const auto stops = recorder->events(AudioEventKind::Stop);
    ASSERT_EQ(plays.size(), 2u);
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_NE(plays[0].voice, plays[1].voice);
    EXPECT_EQ(stops[0].voice, plays[0].voice);
    // The cut voice reports where it had got to, 8/64 s, and not the rewound place.
    EXPECT_DOUBLE_EQ(stops[0].position, 0.125);
    EXPECT_EQ(stops[1].voice, plays[1].voice);
}

TEST_F(AudioPlayback, SetTimeMovesThePlaceInsideTheClip) {
    // A place set while stopped is kept by the play that follows: 0.5 plus 16 frames is 0.75.
    source->setTime(0.5);
    source->play();
    rt.frames(16);
    EXPECT_DOUBLE_EQ(source->time(), 0.75);
    // Past the end, the place is kept just short of the clip's length, so it still points into the
    // clip; below zero it becomes 0.
    source->setTime(5.0);
    EXPECT_LT(source->time(), 1.0);
    EXPECT_GT(source->time(), 0.99);
    source->setTime(-1.0);
    EXPECT_EQ(source->time(), 0.0);
}

TEST_F(AudioPlayback, OneShotsOverlapWithoutTouchingTheClip) {
    const auto clip = source->clip();
    // A quarter second is 16 frames. The shots start at frames 0 and 8, so they end at frames 16
    // and 24, while the looping clip runs on.
    const auto step = constantClip("Step", 0.25);
    source->loop = true;
    source->play();
    source->playOneShot(step);
    rt.frames(8);
    source->playOneShot(step, 0.5f);
    rt.frames(1);
    EXPECT_EQ(source->oneShotCount(), 2u);
    EXPECT_EQ(source->clip(), clip);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 9.0 / 64.0);
    // The clip's voice comes first, then the one-shots in the order they were started.
    ASSERT_EQ(recorder->lastFrame().voices.size(), 3u);
    EXPECT_FALSE(recorder->lastFrame().voices[0].oneShot);
    EXPECT_TRUE(recorder->lastFrame().voices[1].oneShot);
    EXPECT_FLOAT_EQ(recorder->lastFrame().voices[2].gain, 0.5f);

    rt.frames(7);  // the first shot has had its 16 frames
    EXPECT_EQ(source->oneShotCount(), 1u);
    rt.frames(8);
    EXPECT_EQ(source->oneShotCount(), 0u);
    EXPECT_EQ(names(AudioEventKind::Finished),
              (std::vector<std::string>{"Speaker/Step", "Speaker/Step"}));
    EXPECT_TRUE(source->isPlaying());
}

// isPlaying speaks for the source's clip alone, so a sounding one-shot does not turn it on.
TEST_F(AudioPlayback, OneShotOnAStoppedSourceLeavesItStopped) {
    source->playOneShot(constantClip("Click", 0.25));
    rt.frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 1u);
    EXPECT_GT(heardRms(), 0.0f);
}

TEST_F(AudioPlayback, OneShotsFollowTheSourcePitch) {
    source->pitch = 2.0f;
    source->playOneShot(constantClip("Step", 0.25));
    // At pitch 2 the 0.25 s shot lasts 0.125 s, or 8 frames.
    rt.frames(7);
    EXPECT_EQ(source->oneShotCount(), 1u);
    rt.frames(1);
    EXPECT_EQ(source->oneShotCount(), 0u);
}

// A clip change ends only the voice of the old clip, and the Stop event carries that old clip's
// name. A full stop takes the one-shots as well.
TEST_F(AudioPlayback, StopCutsOneShotsButAClipChangeDoesNot) {
    source->play();
    source->playOneShot(constantClip("Step", 0.5));
    rt.frames(2);
    source->setClip(constantClip("Other", 1.0));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0);
    EXPECT_EQ(source->oneShotCount(), 1u);
    EXPECT_EQ(names(AudioEventKind::Stop), (std::vector<std::string>{"Speaker/Music"}));
    source->stop();
    EXPECT_EQ(source->oneShotCount(), 0u);
    EXPECT_EQ(names(AudioEventKind::Stop),
              (std::vector<std::string>{"Speaker/Music", "Speaker/Step"}));
}

// Setting the clip that is already there must not count as a change, or playback would be cut and
// rewound.
TEST_F(AudioPlayback, SettingTheSameClipChangesNothing) {
    source->play();
    rt.frames(4);
    source->setClip(source->clip());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.0625);
}

TEST_F(AudioPlayback, OneShotsBeyondTheLimitCutTheOldest) {
    const auto step = constantClip("Step", 1.0);
    // The inclusive bound starts one shot more than the limit. The oldest one makes room and gets
    // a Stop event, so the count stays at the limit.
    for (std::size_t i = 0; i <= AudioSource::kMaxOneShots; ++i)
        source->playOneShot(step);
    EXPECT_EQ(source->oneShotCount(), AudioSource::kMaxOneShots);
    const auto shots = recorder->events(AudioEventKind::OneShot);
    const auto stops = recorder->events(AudioEventKind::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].voice, shots.front().voice);
}

TEST_F(AudioPlayback, PlayWithoutAClipIsRefusedWithAWarning) {
    LogCapture log;
    source->setClip(nullptr);
    source->play();
    source->playOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 0u);
    // One warning for each refused call. The log text also names the object, so the source can be
    // found.
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.contains("Speaker"));
}

// At pitch 1.5, four frames take 0.0625 s of real time but move 0.09375 s through a clip. Each
// event's time is real time and its position is the place in the clip, which is why the two
// differ. Click's volume is 0.5 × 0.5 = 0.25.
TEST_F(AudioPlayback, RecordingBackendLogsEveryEventInOrder) {
    source->volume = 0.5f;
    source->pitch = 1.5f;
    source->play();
    rt.frames(4);
    source->playOneShot(constantClip("Click", 1.0), 0.5f);
    source->pause();
    source->unPause();
    rt.frames(4);
    source->stop();

    struct Expected {
        AudioEventKind kind;
        const char* clip;
        float volume;
        double time;
        double position;
    };
    // Pause, resume and stop act on the clip and its one-shots alike, with the clip's event first.
    // No frame runs between pausing and resuming, so those four share one time.
    const Expected expected[] = {
        {AudioEventKind::Play, "Music", 0.5f, 0.0, 0.0},
        {AudioEventKind::OneShot, "Click", 0.25f, 0.0625, 0.0},
        {AudioEventKind::Pause, "Music", 0.5f, 0.0625, 0.09375},
        {AudioEventKind::Pause, "Click", 0.25f, 0.0625, 0.0},
        {AudioEventKind::Resume, "Music", 0.5f, 0.0625, 0.09375},
        {AudioEventKind::Resume, "Click", 0.25f, 0.0625, 0.0},
        {AudioEventKind::Stop, "Music", 0.5f, 0.125, 0.1875},
        {AudioEventKind::Stop, "Click", 0.25f, 0.125, 0.09375},
    };
    const auto& events = recorder->events();
    // Must hold before the loop, which indexes the expected table by the number of recorded
    // events.
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(toString(events[i]));
        EXPECT_EQ(events[i].kind, expected[i].kind);
        EXPECT_EQ(events[i].source, "Speaker");
        EXPECT_EQ(events[i].clip, expected[i].clip);
        EXPECT_FLOAT_EQ(events[i].volume, expected[i].volume);
        EXPECT_FLOAT_EQ(events[i].pitch, 1.5f);
        EXPECT_DOUBLE_EQ(events[i].time, expected[i].time);
        EXPECT_DOUBLE_EQ(events[i].position, expected[i].position);
    }
    // A voice keeps its id from start to stop, across the pause and resume.
    EXPECT_EQ(events[0].voice, events[6].voice);
    EXPECT_EQ(events[1].voice, events[7].voice);
    EXPECT_NE(events[0].voice, events[1].voice);
    // Searching backwards from index 0 can match only at the start, so this tests the prefix. The
    // time 0.0625 is printed as 0.062.
    EXPECT_EQ(toString(events[1]).rfind("0.062 OneShot Speaker Click volume=0.250", 0), 0u)
        << toString(events[1]);
}

// ---- lifecycle -----------------------------------------------------------------------------

TEST_F(AudioPlayback, DeactivatingStopsEverythingAndPlayIsRefusedUntilLive) {
    source->play();
    source->playOneShot(constantClip("Step", 0.5));
    rt.frames(4);
    speaker.setActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 0u);
    EXPECT_EQ(recorder->events(AudioEventKind::Stop).size(), 2u);

    // Capturing starts after the deactivation, so the count covers just the two refused calls.
    LogCapture log;
    source->play();
    source->playOneShot(constantClip("Step", 0.5));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
    rt.frames(1);
    EXPECT_TRUE(recorder->lastFrame().voices.empty());
    // A source that is not live is dropped from the system's list, not just silenced.
    EXPECT_TRUE(AudioSystem::of(rt.rt()).sources().empty());

    speaker.setActive(true);
    rt.frames(1);
    EXPECT_FALSE(source->isPlaying());  // playOnAwake is off
    source->play();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioPlayback, DisablingTheComponentStopsItToo) {
    source->play();
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    rt.frames(1);
    EXPECT_TRUE(recorder->lastFrame().voices.empty());
}

TEST_F(AudioPlayback, PlayOnAwakeStartsAtTheFirstFrameAndWhenLiveAgain) {
    auto* music = speaker.addComponent<AudioSource>();
    music->setClip(constantClip("Bed", 2.0));
    music->loop = true;
    EXPECT_FALSE(music->isPlaying());  // not when added: fields may still change
    rt.frames(1);
    EXPECT_TRUE(music->isPlaying());
    // The start comes before the audio moves on in the same frame, so one frame has already been
    // played.
    EXPECT_DOUBLE_EQ(music->time(), kFrame);

    speaker.setActive(false);
    speaker.setActive(true);
    // On reactivation the clip starts at once and from 0, with no frame needed in between.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->time(), 0.0);
    EXPECT_FALSE(source->isPlaying());  // the one without playOnAwake
}

TEST_F(AudioPlayback, DestroyedSourceStopsAndLeavesTheSystem) {
    source->play();
    rt->destroy(speaker);
    // The frame gives the destruction time to take effect; by its end the source is stopped and
    // off the system's list.
    rt.frames(1);
    EXPECT_EQ(recorder->events(AudioEventKind::Stop).size(), 1u);
    EXPECT_TRUE(AudioSystem::of(rt.rt()).sources().empty());
    EXPECT_TRUE(recorder->lastFrame().voices.empty());
}

}  // namespace
}  // namespace engine::test
