#pragma once
// Pieces the audio tests share: clips with easy-to-check samples and a runtime with one
// source on a "Speaker" object that records what the audio model does.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/engine/core/TestRuntime.h"

namespace engine::test {

// Every sample is `value`: the mix of one such voice has an RMS of exactly value × gain.
inline std::shared_ptr<AudioClip> constantClip(std::string name, double seconds, float value = 1.0f,
                                               int sampleRate = 1024) {
    const auto frames = static_cast<std::size_t>(seconds * sampleRate);
    return std::make_shared<AudioClip>(std::move(name), sampleRate, 1,
                                       std::vector<float>(frames, value));
}

// Sample i is i / frames: a ramp from 0 towards 1, to see where a voice reads.
inline std::shared_ptr<AudioClip> rampClip(std::string name, std::size_t frames,
                                           int sampleRate = 1000) {
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<float>(i) / static_cast<float>(frames);
    return std::make_shared<AudioClip>(std::move(name), sampleRate, 1, std::move(samples));
}

// Frames are 1/64 s long so playback positions add up exactly.
class AudioTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 64.0;

    AudioTest() {
        rt.driver().setFrameTime(kFrame);
        recorder = &AudioSystem::of(rt.rt()).useBackend<RecordingAudioBackend>();
        source = addSource(speaker, constantClip("Music", 1.0));
    }

    AudioSource* addSource(SceneObject& on, std::shared_ptr<AudioClip> clip) {
        auto* s = on.addComponent<AudioSource>();
        s->playOnAwake = false;
        s->setClip(std::move(clip));
        return s;
    }

    AudioListener& listener() { return AudioListener::of(rt.rt()); }
    std::vector<float> heard() const { return recorder->renderLastFrame(64000, 1); }
    float heardRms() const { return AudioMixer::rms(heard()); }

    // The events of one kind, as "source/clip" names, in order.
    std::vector<std::string> names(AudioEventKind kind) const {
        std::vector<std::string> found;
        for (const AudioEvent& e : recorder->events(kind))
            found.push_back(e.source + "/" + e.clip);
        return found;
    }

    TestRuntime rt;
    SceneObject& speaker = rt.scene().createObject("Speaker");
    RecordingAudioBackend* recorder = nullptr;  // owned by the audio system
    AudioSource* source = nullptr;
};

}  // namespace engine::test
