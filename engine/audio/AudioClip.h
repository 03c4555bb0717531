#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: float samples in -1..1, interleaved by channel (left, right, left,
// ... for stereo). Clips are shared assets (std::shared_ptr<AudioClip>): many sources may play
// the same clip, and two fields hold "the same sound" exactly when their pointers are equal.
// A clip does not change once made.
class AudioClip {
  public:
    static constexpr int kMinSampleRate = 1000;
    static constexpr int kMaxSampleRate = 192000;
    static constexpr int kMaxChannels = 8;

    // Throws std::invalid_argument for a sample rate outside kMinSampleRate..kMaxSampleRate, a
    // channel count outside 1..kMaxChannels, or a sample count that is not a whole number of
    // frames.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // A clip of its own with this clip's sound: the same samples (shared, not copied), name,
    // rate, channels and description. It is a different clip for every pointer comparison.
    std::shared_ptr<AudioClip> sameSound() const;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Samples per channel.
    std::size_t frameCount() const {
        return samples_->size() / static_cast<std::size_t>(channels_);
    }
    // Seconds the clip lasts at pitch 1.
    double length() const {
        return static_cast<double>(frameCount()) / static_cast<double>(sampleRate_);
    }
    const std::vector<float>& samples() const { return *samples_; }
    // One sample; 0 outside the clip. A channel past the clip's own reads channel % channels(),
    // so a mono clip answers for every channel.
    float sample(std::size_t frame, int channel = 0) const;

    // The content description the clip was made from ({"synth": "hiss", ...} as JSON text),
    // written back when a scene is dumped; empty for a clip made in code.
    const std::string& description() const { return description_; }
    void setDescription(std::string description) { description_ = std::move(description); }

  private:
    struct SharedSamples {};
    AudioClip(SharedSamples, const AudioClip& of);

    std::string name_;
    int sampleRate_;
    int channels_;
    std::shared_ptr<const std::vector<float>> samples_;  // never null; shared by sameSound()
    std::string description_;
};

}  // namespace engine
