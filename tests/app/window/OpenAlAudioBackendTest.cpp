// What the OpenAL device plays, heard through OpenAL Soft's loopback device (rendered into
// memory), and how the backend behaves without a device. Never a real sound card.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

#include "app/window/OpenAlAudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixFrame.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/services/LogCapture.h"
#include "tests/engine/core/TestRuntime.h"

namespace app::window {
namespace {

constexpr int kRate = OpenAlAudioBackend::kLoopbackSampleRate;

std::shared_ptr<engine::AudioClip> sine(double hz, double seconds, float amplitude = 0.5f) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz *
                                                             static_cast<double>(i) / kRate));
    return std::make_shared<engine::AudioClip>("sine", kRate, 1, std::move(samples));
}

// Root mean square of the left channel.
double loudness(const std::vector<float>& stereo) {
    double sum = 0.0;
    for (std::size_t i = 0; i < stereo.size(); i += 2)
        sum += static_cast<double>(stereo[i]) * stereo[i];
    return stereo.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(stereo.size() / 2));
}

int zeroCrossings(const std::vector<float>& stereo) {
    int n = 0;
    for (std::size_t i = 2; i < stereo.size(); i += 2)
        n += (stereo[i - 2] < 0.0f) != (stereo[i] < 0.0f);
    return n;
}

engine::AudioMixFrame frameWith(const engine::AudioVoice& voice) {
    engine::AudioMixFrame frame;
    frame.voices.push_back(voice);
    return frame;
}

class OpenAlLoopbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!backend.active())
            GTEST_SKIP() << "OpenAL Soft has no loopback device here";
        voice.id = 1;
        voice.clip = tone;
        voice.gain = 1.0f;
        voice.loop = true;
    }
    // A tenth of a second as heard.
    std::vector<float> listen() { return backend.renderLoopback(kRate / 10); }
    // The same once a change has gone through the device's output limiter, which looks a few
    // milliseconds ahead, so a change is heard that much later.
    std::vector<float> listenAfterChange() {
        backend.renderLoopback(kRate / 50);
        return listen();
    }

    OpenAlAudioBackend backend{OpenAlAudioBackend::Kind::Loopback};
    std::shared_ptr<engine::AudioClip> tone = sine(441.0, 1.0);
    engine::AudioVoice voice;
};

TEST_F(OpenAlLoopbackTest, VolumeAndPitchOfAVoiceAreHeard) {
    backend.onFrame(frameWith(voice));
    const std::vector<float> full = listen();
    ASSERT_GT(loudness(full), 0.1);
    voice.gain = 0.5f;
    backend.onFrame(frameWith(voice));
    listen();  // the gain change settles
    const std::vector<float> half = listen();
    EXPECT_NEAR(loudness(half) / loudness(full), 0.5, 0.05);

    voice.pitch = 2.0f;
    backend.onFrame(frameWith(voice));
    listen();
    const std::vector<float> higher = listen();
    EXPECT_NEAR(zeroCrossings(higher), 2 * zeroCrossings(half), 6);
}

TEST_F(OpenAlLoopbackTest, HeldVoicesAreSilentAndGoOnWhenReleased) {
    backend.onFrame(frameWith(voice));
    listen();
    voice.held = true;
    backend.onFrame(frameWith(voice));
    EXPECT_LT(loudness(listenAfterChange()), 1e-4);
    voice.held = false;
    backend.onFrame(frameWith(voice));
    EXPECT_GT(loudness(listen()), 0.1);
}

TEST_F(OpenAlLoopbackTest, VoicesEndWithTheirStopOrWhenTheyLeaveTheFrame) {
    backend.onFrame(frameWith(voice));
    EXPECT_EQ(backend.voiceCount(), 1u);
    engine::AudioEvent stop;
    stop.kind = engine::AudioEventKind::Stop;
    stop.voice = 1;
    backend.onEvent(stop);
    EXPECT_EQ(backend.voiceCount(), 0u);
    EXPECT_LT(loudness(listenAfterChange()), 1e-4);

    voice.id = 2;
    backend.onFrame(frameWith(voice));
    EXPECT_GT(loudness(listen()), 0.1);
    backend.onFrame(engine::AudioMixFrame{});
    EXPECT_EQ(backend.voiceCount(), 0u);
    EXPECT_LT(loudness(listenAfterChange()), 1e-4);
}

TEST_F(OpenAlLoopbackTest, OneShotsPlayOnceFromTheirPosition) {
    voice.clip = sine(441.0, 0.05);
    voice.loop = false;
    voice.oneShot = true;
    backend.onFrame(frameWith(voice));
    const std::vector<float> heard = backend.renderLoopback(kRate / 5);
    const std::vector<float> start(heard.begin(), heard.begin() + kRate / 50 * 2);
    const std::vector<float> tail(heard.begin() + kRate / 10 * 2, heard.end());
    EXPECT_GT(loudness(start), 0.1);
    EXPECT_LT(loudness(tail), 1e-4);

    // A voice already past its end has nothing left to play.
    voice.id = 7;
    voice.position = 0.06;
    backend.onFrame(frameWith(voice));
    EXPECT_EQ(backend.voiceCount(), 0u);
}

TEST_F(OpenAlLoopbackTest, MasterGainScalesEverything) {
    backend.onFrame(frameWith(voice));
    const double before = loudness(listen());
    backend.setMasterGain(0.0f);
    listen();
    EXPECT_LT(loudness(listen()), before * 0.01);
}

// A mono clip reaches both sides at its own level, as the game's mixer puts it on every
// channel, so what the game was levelled for is what the device plays.
TEST_F(OpenAlLoopbackTest, AMonoClipIsHeardAtItsOwnLevelOnBothSides) {
    backend.onFrame(frameWith(voice));
    const std::vector<float> heard = listenAfterChange();
    std::vector<float> right(heard.begin() + 1, heard.end());
    const double expected = 0.5 / std::sqrt(2.0);  // the tone's RMS
    EXPECT_NEAR(loudness(heard), expected, 0.05 * expected);
    EXPECT_NEAR(loudness(right), expected, 0.05 * expected);
}

// However many loud voices play at once, what the device mixes stays inside full scale.
TEST_F(OpenAlLoopbackTest, ManyLoudVoicesAtOnceStayUnderFullScale) {
    engine::AudioMixFrame frame;
    for (std::uint64_t id = 1; id <= 6; ++id) {
        engine::AudioVoice loud = voice;
        loud.id = id;
        loud.clip = sine(441.0, 1.0, 0.95f);
        frame.voices.push_back(loud);
    }
    backend.onFrame(frame);
    float peak = 0.0f;
    int flat = 0;
    int total = 0;
    for (int i = 0; i < 5; ++i) {
        for (float s : listen()) {
            peak = std::max(peak, std::abs(s));
            flat += std::abs(s) >= 0.999f;
            ++total;
        }
    }
    // Six voices each near full scale: the sum reaches full scale and no further, and is
    // turned down rather than cut off (a clipped sum would sit flat at full scale most of the
    // time; a sine that just touches it spends about 3 % within 0.1 % of it).
    EXPECT_GT(peak, 0.9f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_LT(flat, total * 3 / 100);
}

TEST_F(OpenAlLoopbackTest, TheRuntimesSourcesAndListenerVolumeAreHeard) {
    engine::test::TestRuntime rt;
    auto& player = engine::AudioSystem::of(rt.rt()).useBackend<OpenAlAudioBackend>(
        OpenAlAudioBackend::Kind::Loopback);
    ASSERT_TRUE(player.active());
    auto* source = rt.scene().createObject("Washer").addComponent<engine::AudioSource>();
    source->setClip(tone);
    source->loop = true;
    source->play();
    rt.frames(1);
    const double loud = loudness(player.renderLoopback(kRate / 10));
    EXPECT_GT(loud, 0.1);
    engine::AudioListener::of(rt.rt()).setVolume(0.25f);
    rt.frames(1);
    player.renderLoopback(kRate / 10);
    EXPECT_NEAR(loudness(player.renderLoopback(kRate / 10)) / loud, 0.25, 0.05);
    source->stop();
    rt.frames(1);
    player.renderLoopback(kRate / 50);  // through the output limiter's look-ahead
    EXPECT_LT(loudness(player.renderLoopback(kRate / 10)), 1e-4);
}

// OpenAL Soft reads ALSOFT_DRIVERS once per process, so these run in a fresh one.
class OpenAlDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The sound libraries' own lines stay off stderr: ALSA, made to fail by a configuration it
// cannot read, and OpenAL Soft say nothing; the game's log has the one warning.
TEST_F(OpenAlDeviceTest, WithoutADeviceTheGameRunsSilentWithOneWarning) {
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "alsa,no-such-driver", 1);
            setenv("ALSA_CONFIG_PATH", "/nonexistent/korvane-asound.conf", 1);
            unsetenv("ALSOFT_LOGLEVEL");
            engine::LogCapture log;
            OpenAlAudioBackend backend;
            engine::AudioVoice v;
            v.id = 1;
            v.clip = sine(441.0, 0.1);
            v.gain = 1.0f;
            backend.onFrame(frameWith(v));
            backend.setMasterGain(0.5f);
            const bool ok = !backend.active() && log.count(engine::LogLevel::Warning) == 1 &&
                            log.count(engine::LogLevel::Error) == 0 &&
                            log.contains(engine::LogLevel::Warning, "runs silent");
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), ::testing::IsEmpty());
}

// A user who asks for OpenAL Soft's log gets it.
TEST_F(OpenAlDeviceTest, OpenAlSoftsOwnLogStaysWhenTheUserAsksForIt) {
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "alsa,no-such-driver", 1);
            setenv("ALSA_CONFIG_PATH", "/nonexistent/korvane-asound.conf", 1);
            setenv("ALSOFT_LOGLEVEL", "1", 1);
            OpenAlAudioBackend backend;
            std::_Exit(backend.active() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), ::testing::HasSubstr("AL lib"));
}

TEST_F(OpenAlDeviceTest, TheNullDriverTakesVoicesLikeADevice) {
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "null", 1);
            OpenAlAudioBackend backend;
            engine::AudioVoice v;
            v.id = 1;
            v.clip = sine(441.0, 0.1);
            v.gain = 1.0f;
            v.loop = true;
            backend.onFrame(frameWith(v));
            const bool ok = backend.active() && backend.voiceCount() == 1;
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace app::window
