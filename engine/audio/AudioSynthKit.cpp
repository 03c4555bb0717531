/*
 * Supplies the stages a clip recipe chains together: turn seconds into a checked frame count, draw
 * seeded noise and filter it, level and shape the parts, and wrap the finished samples as a clip.
 * Nothing is kept between calls except the NoiseRandom state the caller passes in. Its draws are
 * consumed in order, so the order of calls sharing one generator is part of the resulting sound.
 */
#include "engine/audio/AudioSynthKit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioSynthParams.h"

namespace engine::synth {

NoiseRandom::NoiseRandom(std::uint32_t seed) {
    // splitmix32 spreads nearby seeds apart and never leaves the state at zero.
    std::uint32_t z = seed + 0x9E3779B9u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    z ^= z >> 16;
    // next() only shifts and xors, so a zero state would yield zero for ever.
    state = z != 0 ? z : 0x6D2B79F5u;
}

std::uint32_t NoiseRandom::next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

void requireFinite(float value, const char* what) {
    if (!std::isfinite(value))
        throw std::invalid_argument(std::string("audio synth: ") + what +
                                    " must be a finite number");
}

std::size_t framesFor(float seconds, int sampleRate) {
    requireFinite(seconds, "seconds");
    if (seconds <= 0.0f || seconds > AudioSynthParams::kMaxSeconds)
        throw std::invalid_argument("audio synth: seconds must be above 0 and at most " +
                                    std::to_string(AudioSynthParams::kMaxSeconds));
    if (sampleRate < AudioClip::kMinSampleRate || sampleRate > AudioClip::kMaxSampleRate)
        throw std::invalid_argument("audio synth: sample rate " + std::to_string(sampleRate) +
                                    " is out of range");
    // 1.5 s at 44100 gives 66150 frames. A length that rounds to 0 still gives one frame, so
    // callers can divide by the result.
    const auto frames = static_cast<std::size_t>(
        std::llround(static_cast<double>(seconds) * static_cast<double>(sampleRate)));
    return std::max<std::size_t>(frames, 1);
}

void fade(std::vector<float>& samples, int sampleRate, float attack, float release) {
    requireFinite(attack, "attack");
    requireFinite(release, "release");
    const double n = static_cast<double>(samples.size());
    double a = std::max(0.0f, attack) * sampleRate;
    double r = std::max(0.0f, release) * sampleRate;
    // With 90 samples, an attack of 80 and a release of 40 shrink by 0.75 to 60 and 30, so the
    // ramps fit the clip together.
    if (a + r > n) {
        const double shrink = n / (a + r);
        a *= shrink;
        r *= shrink;
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i);
        double gain = 1.0;
        if (a > 0.0 && t < a)
            gain = t / a;
        if (r > 0.0 && t > n - 1.0 - r)
            gain = std::min(gain, std::max(0.0, (n - 1.0 - t) / r));
        samples[i] = static_cast<float>(samples[i] * gain);
    }
}

void normalize(std::vector<float>& samples, float amplitude) {
    requireFinite(amplitude, "amplitude");
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    if (peak <= 0.0f)
        return;
    const float scale = std::clamp(amplitude, 0.0f, 1.0f) / peak;
    for (float& s : samples)
        s *= scale;
}

void unitLoudness(std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    // Keeps the division below away from zero. As an example, {0.5, -0.5} has a root mean square
    // of 0.5 and becomes {1, -1}.
    if (samples.empty() || sum <= 0.0)
        return;
    const auto scale =
        static_cast<float>(1.0 / std::sqrt(sum / static_cast<double>(samples.size())));
    for (float& s : samples)
        s *= scale;
}

double lowPassCoefficient(float cornerHz, int sampleRate) {
    // 1000 Hz at 44100 gives about 0.133: the filter moves that share of the way to its input each
    // sample.
    return 1.0 - std::exp(-kTwoPi * static_cast<double>(cornerHz) / sampleRate);
}

std::vector<float> bandNoise(std::size_t frames, NoiseRandom& random, float lowCut, float highCut,
                             int sampleRate) {
    requireFinite(lowCut, "lowCut");
    requireFinite(highCut, "highCut");
    std::vector<float> samples(frames);
    const double highPass = lowCut > 0.0f ? lowPassCoefficient(lowCut, sampleRate) : 0.0;
    // A coefficient of 1 makes the low-pass follow its input exactly, which is how a highCut of 0
    // switches it off.
    const double lowPass = highCut > 0.0f ? lowPassCoefficient(highCut, sampleRate) : 1.0;
    double below = 0.0;   // what the high-pass removes
    double smooth = 0.0;  // the low-pass output
    for (float& s : samples) {
        double x = random.signedUnit();
        if (highPass > 0.0) {
            below += highPass * (x - below);
            x -= below;
        }
        smooth += lowPass * (x - smooth);
        s = static_cast<float>(smooth);
    }
    return samples;
}

double loopFrequency(double hz, double seconds) {
    if (!(seconds > 0.0))
        return hz;
    // 10.3 Hz over 1.5 s is 15.45 cycles, rounded to 15, which gives 10 Hz.
    const double cycles = std::max(1.0, std::round(hz * seconds));
    return cycles / seconds;
}

double pluck(double t, double decay) {
    if (t < 0.0)
        return 0.0;
    // The rise takes 4 ms; decay is the time in seconds in which the exponential drops to 1/e.
    const double rise = std::min(1.0, t / 0.004);
    return rise * std::exp(-t / decay);
}

std::shared_ptr<AudioClip> makeClip(std::string name, int sampleRate, std::vector<float> samples) {
    return std::make_shared<AudioClip>(std::move(name), sampleRate, 1, std::move(samples));
}

}  // namespace engine::synth
