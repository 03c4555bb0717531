/*
 * Turns one frame's voices into interleaved float samples. render() checks the format, sizes a
 * buffer from the frame's time and has addVoice() add each voice to it; renderMaster() then bends
 * the sum with limit(). Nothing is kept between calls: positions come with the frame, so smooth
 * sound across frames depends on the caller moving them on. rms() and peak() measure a finished
 * buffer.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// `t` folded into [0, length).
double wrap(double t, double length) {
    double folded = std::fmod(t, length);
    // fmod keeps the sign of t: -0.25 in a length of 2 stays -0.25 here and becomes 1.75.
    if (folded < 0.0)
        folded += length;
    // A tiny negative remainder plus the length can round to the length itself, which lies outside
    // the range.
    return folded >= length ? 0.0 : folded;
}

// The clip's value for an output channel at one whole sample.
float channelSample(const AudioClip& clip, std::size_t frame, int channel, int outChannels) {
    if (clip.channels() == 1)
        return clip.sample(frame, 0);
    if (outChannels == 1) {
        float sum = 0.0f;
        for (int c = 0; c < clip.channels(); ++c)
            sum += clip.sample(frame, c);
        return sum / static_cast<float>(clip.channels());
    }
    // A stereo clip on four outputs is read as channels 0, 1, 0, 1.
    return clip.sample(frame, channel % clip.channels());
}

}  // namespace

std::size_t AudioMixer::outputFrames(double seconds, int sampleRate) {
    // Written as a negated test so that NaN gives 0 frames too.
    if (!(seconds > 0.0) || !std::isfinite(seconds) || sampleRate <= 0)
        return 0;
    return static_cast<std::size_t>(std::llround(seconds * sampleRate));
}

std::vector<float> AudioMixer::render(const AudioMixFrame& frame, int sampleRate, int channels) {
    if (sampleRate < AudioClip::kMinSampleRate || sampleRate > AudioClip::kMaxSampleRate)
        throw std::invalid_argument("audio mix: sample rate " + std::to_string(sampleRate) +
                                    " is outside " + std::to_string(AudioClip::kMinSampleRate) +
                                    ".." + std::to_string(AudioClip::kMaxSampleRate));
    if (channels < 1 || channels > kMaxChannels)
        throw std::invalid_argument("audio mix: channel count " + std::to_string(channels) +
                                    " is outside 1.." + std::to_string(kMaxChannels));
    // The buffer starts as zeros, which addVoice() relies on because it only adds.
    std::vector<float> out(outputFrames(frame.seconds, sampleRate) *
                           static_cast<std::size_t>(channels));
    for (const AudioVoice& voice : frame.voices)
        addVoice(voice, sampleRate, channels, out);
    return out;
}

std::vector<float> AudioMixer::renderMaster(const AudioMixFrame& frame, int sampleRate,
                                            int channels) {
    std::vector<float> out = render(frame, sampleRate, channels);
    limit(out);
    return out;
}

float AudioMixer::limit(float sample) {
    // An infinite sample comes out at the ceiling with its sign kept.
    if (!std::isfinite(sample))
        return std::isnan(sample) ? 0.0f : std::copysign(kMasterCeiling, sample);
    const float magnitude = std::abs(sample);
    if (magnitude <= kLimiterKnee)
        return sample;
    // tanh leaves the knee at slope 1, so the bend does not click, and never reaches 1.
    const float room = kMasterCeiling - kLimiterKnee;
    // The room is 0.18, so a sample of 1.0 becomes 0.8 + 0.18 × tanh(0.2 / 0.18), about 0.945.
    const float bent = kLimiterKnee + room * std::tanh((magnitude - kLimiterKnee) / room);
    return std::copysign(bent, sample);
}

void AudioMixer::limit(std::vector<float>& samples) {
    for (float& s : samples)
        s = limit(s);
}

void AudioMixer::addVoice(const AudioVoice& voice, int sampleRate, int channels,
                          std::vector<float>& out) {
    // The negated gain test drops a NaN gain as well as zero and negative ones.
    if (voice.held || !voice.clip || !(voice.gain > 0.0f) || channels < 1 || sampleRate <= 0)
        return;
    if (!std::isfinite(voice.gain) || !std::isfinite(voice.pitch) || !std::isfinite(voice.position))
        return;
    const AudioClip& clip = *voice.clip;
    const double length = clip.length();
    const std::size_t clipFrames = clip.frameCount();
    if (!(length > 0.0))
        return;
    const auto frames = out.size() / static_cast<std::size_t>(channels);
    // Clip seconds per output frame: pitch 2 at 48000 Hz moves 1/24000 s. The clip's own rate
    // enters only below, so clips of different rates mix at their right speed.
    const double step = static_cast<double>(voice.pitch) / sampleRate;
    for (std::size_t i = 0; i < frames; ++i) {
        // Worked out from i instead of summed up, so rounding errors do not build up over the
        // frame.
        double t = voice.position + step * static_cast<double>(i);
        if (voice.loop)
            t = wrap(t, length);
        else if (t < 0.0 || t >= length)
            continue;
        const double at = t * clip.sampleRate();
        // For t just below the length, the product can round up to clipFrames; the min keeps the
        // index on the last sample.
        const auto first = std::min(static_cast<std::size_t>(at), clipFrames - 1);
        // At 10.25 the result is three quarters of sample 10 and one quarter of sample 11.
        const double frac = at - static_cast<double>(first);
        // Past the last sample a looping clip reads its start again; one that ends reads 0.
        const std::size_t next = voice.loop ? (first + 1) % clipFrames : first + 1;
        for (int c = 0; c < channels; ++c) {
            const float a = channelSample(clip, first, c, channels);
            const float b = channelSample(clip, next, c, channels);
            const double value = a + (b - a) * frac;
            out[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] +=
                static_cast<float>(value * voice.gain);
        }
    }
}

// Sums in double so that small squares still count in a long buffer. One NaN sample makes the
// result NaN, whereas peak() passes over it.
float AudioMixer::rms(const std::vector<float>& samples) {
    if (samples.empty())
        return 0.0f;
    double sum = 0.0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float AudioMixer::peak(const std::vector<float>& samples) {
    float largest = 0.0f;
    for (float s : samples)
        largest = std::max(largest, std::abs(s));
    return largest;
}

}  // namespace engine
