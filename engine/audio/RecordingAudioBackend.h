#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Keeps what the audio model did, for tests and headless runs: every event in order, and the
// latest frame's voices, which it can mix into samples to check what would have been heard.
class RecordingAudioBackend : public AudioBackend {
  public:
    static constexpr int kDefaultSampleRate = 44100;

    void onEvent(const AudioEvent& event) override { events_.push_back(event); }
    void onFrame(const AudioMixFrame& frame) override;

    const std::vector<AudioEvent>& events() const { return events_; }
    std::vector<AudioEvent> events(AudioEventKind kind) const;
    void clearEvents() { events_.clear(); }

    // The latest frame (empty before the first).
    const AudioMixFrame& lastFrame() const { return lastFrame_; }
    std::int64_t framesSeen() const { return framesSeen_; }
    // The latest frame mixed by AudioMixer::render.
    std::vector<float> renderLastFrame(int sampleRate = kDefaultSampleRate, int channels = 1) const;

  private:
    std::vector<AudioEvent> events_;
    AudioMixFrame lastFrame_;
    std::int64_t framesSeen_ = 0;
};

}  // namespace engine
