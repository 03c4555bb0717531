/*
 * Checks a clip's format once, at construction, so that reads can index the interleaved buffer
 * without testing it again. The samples sit behind a shared pointer to const data, and this lets a
 * second clip object carry the same sound without copying it.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::make_shared<const std::vector<float>>(std::move(samples))) {
    // The members are initialised before these checks run, so the messages use name_: the
    // parameter `name` has already been moved from.
    if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate)
        throw std::invalid_argument("audio clip '" + name_ + "': sample rate " +
                                    std::to_string(sampleRate) + " is outside " +
                                    std::to_string(kMinSampleRate) + ".." +
                                    std::to_string(kMaxSampleRate));
    if (channels < 1 || channels > kMaxChannels)
        throw std::invalid_argument("audio clip '" + name_ + "': channel count " +
                                    std::to_string(channels) + " is outside 1.." +
                                    std::to_string(kMaxChannels));
    // Must follow the channel check, which rules out division by zero here. Seven samples in
    // stereo leave a remainder of 1 and are refused.
    if (samples_->size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument(
            "audio clip '" + name_ + "': " + std::to_string(samples_->size()) +
            " samples do not make whole frames of " + std::to_string(channels) + " channels");
}

AudioClip::AudioClip(SharedSamples, const AudioClip& of)
    : name_(of.name_),
      sampleRate_(of.sampleRate_),
      channels_(of.channels_),
      samples_(of.samples_),
      description_(of.description_) {}

std::shared_ptr<AudioClip> AudioClip::sameSound() const {
    // Plain new, because std::make_shared cannot reach the private constructor.
    return std::shared_ptr<AudioClip>(new AudioClip(SharedSamples{}, *this));
}

float AudioClip::sample(std::size_t frame, int channel) const {
    if (frame >= frameCount() || channel < 0)
        return 0.0f;
    // Channel 2 of a stereo clip wraps to 0, so frame 3 reads index 3 * 2 + 0 = 6.
    const auto c = static_cast<std::size_t>(channel % channels_);
    return (*samples_)[frame * static_cast<std::size_t>(channels_) + c];
}

}  // namespace engine
