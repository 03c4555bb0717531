/*
 * Checks loudness on two levels. The AudioHearing tests drive a source through whole frames of a
 * test runtime, then read back the gains, events and samples that reached the recording backend.
 * The AudioMixer tests skip the runtime: voiceOf and frameOf build a mix frame by hand, and the
 * mixer's static functions turn it into samples. Constant clips are used widely because their RMS
 * equals their amplitude, so an expected value is just a product of volumes or a sum of such
 * products.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/services/LogCapture.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

// ---- what the model hears: volume, mute, the listener -------------------------------------

using AudioHearing = AudioTest;

// Volumes multiply along the chain: source 0.8 × listener 0.5 gives 0.4 for the clip, and the
// one-shot's own 0.5 brings it to 0.2. The two constant signals then add up to 0.6.
TEST_F(AudioHearing, ListenerVolumeScalesEventsVoicesAndTheRenderedAmplitude) {
    source->loop = true;
    source->volume = 0.8f;
    source->play();
    rt.frames(1);
    EXPECT_FLOAT_EQ(heardRms(), 0.8f);

    listener().setVolume(0.5f);
    source->playOneShot(constantClip("Click", 0.5), 0.5f);
    rt.frames(1);
    EXPECT_FLOAT_EQ(source->effectiveVolume(), 0.4f);
    EXPECT_FLOAT_EQ(heardRms(), 0.4f + 0.2f);
    ASSERT_EQ(recorder->lastFrame().voices.size(), 2u);
    EXPECT_FLOAT_EQ(recorder->lastFrame().voices[0].gain, 0.4f);

    const auto plays = recorder->events(AudioEventKind::Play);
    const auto shots = recorder->events(AudioEventKind::OneShot);
    ASSERT_EQ(plays.size(), 1u);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.8f);  // the listener was still at 1 then
    // Events carry the volume at the moment they are raised, so this one includes the listener's
    // 0.5 while the earlier Play event does not.
    EXPECT_FLOAT_EQ(shots[0].volume, 0.8f * 0.5f * 0.5f);

    listener().setVolume(0.0f);
    rt.frames(1);
    EXPECT_EQ(heardRms(), 0.0f);
    // Zero volume silences a source without stopping it.
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioHearing, ListenerVolumeIsKeptInsideZeroToOne) {
    LogCapture log;
    listener().setVolume(3.0f);
    EXPECT_EQ(listener().volume(), 1.0f);
    listener().setVolume(-1.0f);
    EXPECT_EQ(listener().volume(), 0.0f);
    // A value away from both ends shows that NaN leaves the old volume in place; a clamp would
    // have given 0 or 1. Of all these calls exactly one warns.
    listener().setVolume(0.25f);
    listener().setVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(listener().volume(), 0.25f);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

// The volume field is public and takes any number, so the limit has to apply when the value is
// used: 4 sounds like 1 and -2 like 0.
TEST_F(AudioHearing, SourceVolumeOutsideItsRangeCountsAsTheNearestEnd) {
    source->loop = true;
    source->volume = 4.0f;
    source->play();
    rt.frames(1);
    EXPECT_FLOAT_EQ(heardRms(), 1.0f);
    source->volume = -2.0f;
    rt.frames(1);
    EXPECT_EQ(heardRms(), 0.0f);
}

TEST_F(AudioHearing, MutedSourceIsSilentButMovesOn) {
    source->mute = true;
    source->play();
    source->playOneShot(constantClip("Click", 0.5));
    rt.frames(8);
    EXPECT_EQ(heardRms(), 0.0f);
    EXPECT_EQ(source->effectiveVolume(), 0.0f);
    EXPECT_EQ(recorder->events(AudioEventKind::Play).at(0).volume, 0.0f);
    // Eight frames of 1/64 s: the clip kept its pace while muted.
    EXPECT_DOUBLE_EQ(source->time(), 0.125);
    source->mute = false;
    rt.frames(1);
    // Clip and one-shot are both still running at amplitude 1, so they sum to 2.0. This is the raw
    // mix, before any limiting.
    EXPECT_FLOAT_EQ(heardRms(), 2.0f);
}

TEST_F(AudioHearing, ListenerPauseHoldsSourcesThatDoNotIgnoreIt) {
    auto& managerObject = rt.scene().createObject("MusicSource");
    auto* music = addSource(managerObject, constantClip("GPMusic", 1.0));
    // This is the one setting that lets the music run on when the listener pauses below.
    music->ignoreListenerPause = true;
    music->volume = 0.5f;
    music->loop = true;
    source->loop = true;
    source->play();
    music->play();
    rt.frames(4);

    listener().setPaused(true);
    // Starting a one-shot under a paused listener is accepted; it counts as a live voice but is
    // held from the start.
    source->playOneShot(constantClip("Step", 0.25));
    rt.frames(8);
    EXPECT_DOUBLE_EQ(source->time(), 0.0625);  // held
    EXPECT_DOUBLE_EQ(music->time(), 0.1875);   // goes on
    EXPECT_TRUE(source->isPlaying());          // still playing, just held
    EXPECT_EQ(source->oneShotCount(), 1u);
    EXPECT_FLOAT_EQ(heardRms(), 0.5f);  // only the music
    // Held voices stay in the frame with their flag set. The speaker's clip and one-shot come
    // first, then the music.
    ASSERT_EQ(recorder->lastFrame().voices.size(), 3u);
    EXPECT_TRUE(recorder->lastFrame().voices[0].held);
    EXPECT_TRUE(recorder->lastFrame().voices[1].held);
    EXPECT_FALSE(recorder->lastFrame().voices[2].held);

    listener().setPaused(false);
    rt.frames(4);
    // Four frames before the pause and four after it make 8/64 s; the eight held frames leave no
    // trace.
    EXPECT_DOUBLE_EQ(source->time(), 0.125);
    EXPECT_FLOAT_EQ(heardRms(), 2.5f);  // clip, one-shot and music together
}

TEST_F(AudioHearing, FrameCoversTheRealTimeOfTheFrame) {
    source->play();
    // Game time nearly stops here, yet the frame must still span a full 1/64 s of sound.
    rt->time().setTimeScale(0.001);
    rt.frames(3);
    const AudioMixFrame& frame = recorder->lastFrame();
    EXPECT_EQ(recorder->framesSeen(), 3);
    EXPECT_DOUBLE_EQ(frame.seconds, kFrame);
    // The frame's time is its end, three frames in, whereas a voice's position is taken before
    // that frame's advance, two frames in.
    EXPECT_DOUBLE_EQ(frame.time, 3 * kFrame);
    ASSERT_EQ(frame.voices.size(), 1u);
    EXPECT_DOUBLE_EQ(frame.voices[0].position, 2 * kFrame);  // where the frame's audio starts
    EXPECT_EQ(heard().size(), 1000u);                        // 64000 Hz × 1/64 s
}

// ---- the mixer ----------------------------------------------------------------------------

AudioVoice voiceOf(std::shared_ptr<AudioClip> clip, double position = 0.0, float pitch = 1.0f,
                   float gain = 1.0f, bool loop = false) {
    // Each voice built here has the id 1, even when several share a frame, so these mixer tests
    // cannot tell voices apart by id.
    AudioVoice v;
    v.id = 1;
    v.clip = std::move(clip);
    v.position = position;
    v.pitch = pitch;
    v.gain = gain;
    v.loop = loop;
    return v;
}

AudioMixFrame frameOf(double seconds, std::vector<AudioVoice> voices) {
    AudioMixFrame frame;
    frame.seconds = seconds;
    frame.voices = std::move(voices);
    return frame;
}

TEST(AudioMixer, ResamplesByPitchWithLinearInterpolation) {
    // A 1000 Hz ramp read at half speed lands halfway between its samples every other step.
    const auto ramp = rampClip("Ramp", 100);
    // Position 0.02 s is sample 20 of the ramp, and pitch 0.5 moves half a sample per output. So
    // out[1] reads 20.5, worth 0.205, and gain 0.5 makes it 0.1025.
    const auto out = AudioMixer::render(frameOf(0.01, {voiceOf(ramp, 0.02, 0.5f, 0.5f)}), 1000, 1);
    ASSERT_EQ(out.size(), 10u);
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_NEAR(out[i], 0.5f * (20.0f + 0.5f * static_cast<float>(i)) / 100.0f, 1e-6f) << i;

    // At pitch 2 it skips every other sample.
    const auto fast = AudioMixer::render(frameOf(0.005, {voiceOf(ramp, 0.0, 2.0f)}), 1000, 1);
    // Output 4 at pitch 2 reads source sample 8.
    EXPECT_NEAR(fast[4], 8.0f / 100.0f, 1e-6f);
}

TEST(AudioMixer, LoopingVoicesWrapAndOthersFallSilentAtTheirEnd) {
    // Times in 1/1024 s are exact, so the wrap falls exactly on a sample.
    const auto ramp = rampClip("Ramp", 10, 1024);
    // Six output samples starting at sample 7 of 10 read 7, 8, 9 and then either wrap to 0, 1, 2
    // or run out into silence.
    const double seconds = 6.0 / 1024.0;
    const double position = 7.0 / 1024.0;
    const auto looped =
        AudioMixer::render(frameOf(seconds, {voiceOf(ramp, position, 1.0f, 1.0f, true)}), 1024, 1);
    const std::vector<float> expectedLoop{0.7f, 0.8f, 0.9f, 0.0f, 0.1f, 0.2f};
    ASSERT_EQ(looped.size(), expectedLoop.size());
    for (std::size_t i = 0; i < looped.size(); ++i)
        EXPECT_FLOAT_EQ(looped[i], expectedLoop[i]) << i;

    const auto ending = AudioMixer::render(frameOf(seconds, {voiceOf(ramp, position)}), 1024, 1);
    const std::vector<float> expectedEnd{0.7f, 0.8f, 0.9f, 0.0f, 0.0f, 0.0f};
    ASSERT_EQ(ending.size(), expectedEnd.size());
    for (std::size_t i = 0; i < ending.size(); ++i)
        EXPECT_FLOAT_EQ(ending[i], expectedEnd[i]) << i;
}

TEST(AudioMixer, SumsVoicesAndSkipsHeldOnes) {
    const auto one = constantClip("One", 1.0, 0.25f, 1000);
    AudioVoice held = voiceOf(one);
    held.held = true;
    // 0.25 at gain 1 plus 0.25 at gain 2 gives 0.75. The held voice would have raised it to 1.0.
    const auto out = AudioMixer::render(
        frameOf(0.01, {voiceOf(one), voiceOf(one, 0.0, 1.0f, 2.0f), held}), 1000, 1);
    for (float s : out)
        EXPECT_FLOAT_EQ(s, 0.75f);
}

TEST(AudioMixer, MapsChannels) {
    const auto mono = constantClip("Mono", 1.0, 0.5f, 1000);
    // Samples are interleaved, so these eight floats are four frames of a 0.2 / 0.6 pair.
    const auto stereo = std::make_shared<AudioClip>(
        "Stereo", 1000, 2, std::vector<float>{0.2f, 0.6f, 0.2f, 0.6f, 0.2f, 0.6f, 0.2f, 0.6f});

    const auto monoToStereo = AudioMixer::render(frameOf(0.002, {voiceOf(mono)}), 1000, 2);
    // Mono goes to both outputs at full level; it is not split between them.
    EXPECT_EQ(monoToStereo, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}));
    const auto stereoToStereo = AudioMixer::render(frameOf(0.002, {voiceOf(stereo)}), 1000, 2);
    EXPECT_EQ(stereoToStereo, (std::vector<float>{0.2f, 0.6f, 0.2f, 0.6f}));
    const auto stereoToMono = AudioMixer::render(frameOf(0.002, {voiceOf(stereo)}), 1000, 1);
    ASSERT_EQ(stereoToMono.size(), 2u);
    // Going down to one channel averages the pair, (0.2 + 0.6) / 2, where a sum would give 0.8.
    EXPECT_FLOAT_EQ(stereoToMono[0], 0.4f);
}

TEST(AudioMixer, RefusesImpossibleOutputsAndIgnoresBrokenVoices) {
    const AudioMixFrame frame = frameOf(0.01, {});
    EXPECT_THROW(AudioMixer::render(frame, 0, 1), std::invalid_argument);
    EXPECT_THROW(AudioMixer::render(frame, 44100, 0), std::invalid_argument);
    EXPECT_THROW(AudioMixer::render(frame, 44100, 99), std::invalid_argument);
    // A negative length is not an error like a bad rate or channel count; it yields an empty
    // buffer.
    EXPECT_TRUE(AudioMixer::render(frameOf(-1.0, {}), 44100, 1).empty());

    const auto one = constantClip("One", 1.0, 1.0f, 1000);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN pitch, NaN gain, a null clip and a clip without samples must each add nothing. The first
    // two use a full-scale clip, so a voice that was played anyway would be heard.
    const auto out = AudioMixer::render(
        frameOf(0.01,
                {voiceOf(one, 0.0, nan), voiceOf(one, 0.0, 1.0f, nan), voiceOf(nullptr),
                 voiceOf(std::make_shared<AudioClip>("Empty", 1000, 1, std::vector<float>{}))}),
        1000, 1);
    EXPECT_EQ(AudioMixer::peak(out), 0.0f);
}

TEST(AudioMixer, TheMasterStageKeepsQuietSamplesAndBendsLoudOnesUnderTheCeiling) {
    struct Case {
        float in;
        float lowest;  // what comes out lies in lowest..highest
        float highest;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Equal bounds demand an exact result: samples up to 0.8 pass unchanged, infinity lands on the
    // ceiling and NaN becomes 0. The wider ranges leave the shape of the bend open. For negative
    // input the lower bound is the one with the larger magnitude.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f},
        {0.5f, 0.5f, 0.5f},
        {-0.8f, -0.8f, -0.8f},
        {0.85f, 0.84f, 0.85f},
        {1.0f, 0.9f, AudioMixer::kMasterCeiling},
        {-1.5f, -AudioMixer::kMasterCeiling, -0.95f},
        {40.0f, 0.97f, AudioMixer::kMasterCeiling},
        {inf, AudioMixer::kMasterCeiling, AudioMixer::kMasterCeiling},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const float out = AudioMixer::limit(c.in);
        EXPECT_GE(out, c.lowest);
        EXPECT_LE(out, c.highest);
    }
    // Louder in, louder out: the bend never folds back.
    float last = 0.0f;
    for (float in = 0.0f; in < 4.0f; in += 0.01f) {
        const float out = AudioMixer::limit(in);
        EXPECT_GE(out, last) << in;
        last = out;
    }

    // Eight loud voices at once: the raw sum is far over full scale, what leaves is not.
    const auto loud = constantClip("Loud", 1.0, 0.9f, 1000);
    std::vector<AudioVoice> voices(8, voiceOf(loud));
    const AudioMixFrame frame = frameOf(0.01, voices);
    // Eight voices of 0.9 sum to 7.2, which render returns as it is; only renderMaster keeps the
    // result under full scale.
    EXPECT_GT(AudioMixer::peak(AudioMixer::render(frame, 1000, 2)), 7.0f);
    const auto master = AudioMixer::renderMaster(frame, 1000, 2);
    // 0.01 s at 1000 Hz is 10 frames, times two channels.
    ASSERT_EQ(master.size(), 20u);
    EXPECT_LT(AudioMixer::peak(master), 0.99f);
}

TEST(AudioMixer, MeasuresBuffers) {
    // An empty buffer measures 0 instead of dividing by its zero length.
    EXPECT_EQ(AudioMixer::rms({}), 0.0f);
    EXPECT_FLOAT_EQ(AudioMixer::rms({3.0f, -3.0f, 3.0f, -3.0f}), 3.0f);
    EXPECT_FLOAT_EQ(AudioMixer::peak({0.1f, -0.7f, 0.3f}), 0.7f);
}

}  // namespace
}  // namespace engine::test
