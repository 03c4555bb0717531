/*
 * Builds two water sounds by layering parts and mixing them: filtered noise with a pulsing motor
 * hum, or filtered noise with resonant ringing and scattered droplets. Each part is brought to the
 * same loudness before mixing, so the mix factors are true ratios, and the peak is set once at the
 * end. The description functions read and range-check content parameters, fill a spec and hand it
 * to the matching generator. One seeded generator feeds each clip, noise first and droplets after,
 * so an added or moved draw changes the sound for existing seeds.
 */
#include "engine/audio/AudioWaterSynth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "engine/audio/AudioSynthKit.h"
#include "engine/audio/AudioSynthParams.h"
#include "engine/reflect/FieldError.h"

namespace engine {

namespace {

using synth::kTwoPi;

// The pump's motor: a fundamental with falling harmonics, a little like a buzzing saw wave
// with its edge taken off.
double motor(double phase) {
    double value = 0.0;
    // The harmonic weights fall as 1, 0.4, 0.2 and so on to about 0.054 for the sixth. Each
    // harmonic is a whole multiple of phase, so the sum repeats whenever phase grows by 1.
    for (int k = 1; k <= 6; ++k)
        value += std::sin(kTwoPi * phase * k) / (k * k * 0.5 + 0.5);
    return value;
}

// A two-pole resonator: the noise that drives it comes out as a ringing tone at `hz`, ringing
// longer the nearer `radius` is to 1.
struct Resonator {
    // The radius must stay below 1 for the ringing to die away. The gain shrinks as the radius
    // nears 1, offsetting the stronger build-up of a narrow resonance.
    Resonator(double hz, double radius, int sampleRate)
        : a1(2.0 * radius * std::cos(kTwoPi * hz / sampleRate)),
          a2(-radius * radius),
          gain(1.0 - radius) {}
    double step(double x) {
        const double y = gain * x + a1 * y1 + a2 * y2;
        // y2 has to take the old y1 before y1 is overwritten.
        y2 = y1;
        y1 = y;
        return y;
    }
    double a1, a2, gain;
    double y1 = 0.0, y2 = 0.0;
};

}  // namespace

std::shared_ptr<AudioClip> AudioWaterSynth::spray(const Spray& spec, std::string name,
                                                  int sampleRate) {
    synth::requireFinite(spec.hum, "hum");
    synth::requireFinite(spec.humLevel, "humLevel");
    synth::requireFinite(spec.strokes, "strokes");
    synth::requireFinite(spec.throb, "throb");
    const std::size_t frames = synth::framesFor(spec.seconds, sampleRate);
    // Taken from the rounded frame count, not spec.seconds, so that the hum and strokes complete
    // whole cycles in the samples that really exist.
    const double length = static_cast<double>(frames) / sampleRate;
    synth::NoiseRandom random(spec.seed);
    std::vector<float> hiss =
        synth::bandNoise(frames, random, spec.lowCut, spec.highCut, sampleRate);
    // With hiss and motor both at a root mean square of 1, a humLevel of 0.35 puts the hum at 0.35
    // of the hiss.
    synth::unitLoudness(hiss);

    const double hum = synth::loopFrequency(std::max(1.0f, spec.hum), length);
    const double strokes = synth::loopFrequency(std::max(0.1f, spec.strokes), length);
    const double throb = std::clamp(spec.throb, 0.0f, 1.0f);
    std::vector<float> motorSound(frames);
    for (std::size_t i = 0; i < frames; ++i)
        motorSound[i] = static_cast<float>(motor(hum * static_cast<double>(i) / sampleRate));
    synth::unitLoudness(motorSound);

    std::vector<float> samples(frames);
    const double humLevel = std::max(0.0f, spec.humLevel);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // Each stroke of the pump pushes the pressure up and lets it sag again.
        const double stroke = 0.5 + 0.5 * std::cos(kTwoPi * strokes * t);
        // Runs from 1 - throb / 2 up to 1: a throb of 0.3 swings between 0.85 and 1, and even a
        // full throb only halves the level.
        const double swell = 1.0 - throb * 0.5 + throb * 0.5 * stroke;
        samples[i] = static_cast<float>(swell * (hiss[i] + humLevel * motorSound[i]));
    }
    synth::normalize(samples, spec.amplitude);
    return synth::makeClip(std::move(name), sampleRate, std::move(samples));
}

std::shared_ptr<AudioClip> AudioWaterSynth::splash(const Splash& spec, std::string name,
                                                   int sampleRate) {
    synth::requireFinite(spec.ring, "ring");
    synth::requireFinite(spec.spatter, "spatter");
    for (float hz : spec.resonances)
        synth::requireFinite(hz, "a resonance");
    const std::size_t frames = synth::framesFor(spec.seconds, sampleRate);
    synth::NoiseRandom random(spec.seed);
    std::vector<float> wash =
        synth::bandNoise(frames, random, spec.lowCut, spec.highCut, sampleRate);
    synth::unitLoudness(wash);
    const double ring = std::clamp(spec.ring, 0.0f, 1.0f);

    // The surface's own ringing, driven by the wash: a wider band for a dull surface, a narrow
    // long ring for a hard one.
    std::vector<float> rings(frames, 0.0f);
    // Set a little under half the sample rate, 19845 Hz at 44100; resonances at or above it are
    // skipped.
    const double nyquist = sampleRate * 0.45;
    for (float hz : spec.resonances) {
        if (hz <= 0.0f || hz >= nyquist)
            continue;
        // A ring of 0.3 divides by 21, so 2350 Hz gets a band of about 112 Hz and a radius near
        // 0.992; a ring of 1 divides by 63 and narrows it to about 37 Hz.
        const double bandwidth = hz / (3.0 + 60.0 * ring);
        Resonator resonator(hz, std::exp(-0.5 * kTwoPi * bandwidth / sampleRate), sampleRate);
        // Two passes: the second starts where the first ended, so the loop has no seam.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < frames; ++i) {
                const double y = resonator.step(wash[i]);
                if (pass == 1)
                    rings[i] += static_cast<float>(y);
            }
        }
    }
    synth::unitLoudness(rings);

    // Droplets: short bright blips at seeded moments, each at its own pitch.
    std::vector<float> drops(frames, 0.0f);
    // The chance that a droplet starts at a given sample: 40 per second at 44100 is about 0.0009,
    // or some 48 droplets on average in 1.2 s. A spatter of 0 starts none.
    const double perSample = std::max(0.0f, spec.spatter) / sampleRate;
    const double dropLow = std::max(200.0f, spec.highCut * 0.5f);
    const double dropHigh = std::min(nyquist, std::max(dropLow * 1.5, spec.highCut * 1.6));
    // 12 ms is four times the 3 ms decay used below, so a droplet has faded to about 2% when it is
    // cut off.
    const auto dropLength = static_cast<std::size_t>(0.012 * sampleRate);
    for (std::size_t i = 0; i < frames; ++i) {
        if (random.unit() >= perSample)
            continue;
        const double hz = dropLow + (dropHigh - dropLow) * random.unit();
        const double level = 0.4 + 0.6 * random.unit();
        for (std::size_t k = 0; k < dropLength; ++k) {
            const double t = static_cast<double>(k) / sampleRate;
            // Wrapped, so a droplet near the end of the loop finishes at its start.
            drops[(i + k) % frames] +=
                static_cast<float>(level * std::sin(kTwoPi * hz * t) * synth::pluck(t, 0.003));
        }
    }
    synth::unitLoudness(drops);

    std::vector<float> samples(frames);
    // A ring of 0.3 mixes 0.79 of wash with 0.51 of ringing; a ring of 1 mixes 0.3 with 1. The
    // shares need not add up to 1, since normalize() sets the final peak.
    const double washShare = spec.resonances.empty() ? 1.0 : 1.0 - 0.7 * ring;
    const double ringShare = spec.resonances.empty() ? 0.0 : 0.3 + 0.7 * ring;
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<float>(washShare * wash[i] + ringShare * rings[i] +
                                        (spec.spatter > 0.0f ? 0.35 * drops[i] : 0.0));
    synth::normalize(samples, spec.amplitude);
    return synth::makeClip(std::move(name), sampleRate, std::move(samples));
}

std::shared_ptr<AudioClip> AudioWaterSynth::sprayFromDescription(const Json& description) {
    // A key has to be listed here as well as read below, or the constructor rejects it. Absent
    // keys keep the defaults of Spray.
    const AudioSynthParams p(description, {"seconds", "seed", "amplitude", "lowCut", "highCut",
                                           "hum", "humLevel", "strokes", "throb"});
    Spray spec;
    spec.seconds = p.seconds(spec.seconds);
    spec.seed = p.seed();
    spec.amplitude = p.number("amplitude", spec.amplitude, 0.0f, 1.0f);
    spec.lowCut = p.number("lowCut", spec.lowCut, 0.0f, 20000.0f);
    spec.highCut = p.number("highCut", spec.highCut, 0.0f, 20000.0f);
    spec.hum = p.number("hum", spec.hum, 10.0f, 1000.0f);
    spec.humLevel = p.number("humLevel", spec.humLevel, 0.0f, 4.0f);
    spec.strokes = p.number("strokes", spec.strokes, 0.1f, 100.0f);
    spec.throb = p.number("throb", spec.throb, 0.0f, 1.0f);
    return spray(spec, p.name("spray"), p.sampleRate());
}

std::shared_ptr<AudioClip> AudioWaterSynth::splashFromDescription(const Json& description) {
    const AudioSynthParams p(description, {"seconds", "seed", "amplitude", "lowCut", "highCut",
                                           "resonances", "ring", "spatter"});
    Splash spec;
    spec.seconds = p.seconds(spec.seconds);
    spec.seed = p.seed();
    spec.amplitude = p.number("amplitude", spec.amplitude, 0.0f, 1.0f);
    spec.lowCut = p.number("lowCut", spec.lowCut, 0.0f, 20000.0f);
    spec.highCut = p.number("highCut", spec.highCut, 0.0f, 20000.0f);
    if (p.json().contains("resonances"))
        spec.resonances = p.numbers("resonances", {}, 20.0f, 20000.0f);
    // Each resonance costs splash() two passes over the whole clip, so this bounds the work a
    // description can ask for.
    if (spec.resonances.size() > 16)
        throw FieldError("resonances", "a splash takes at most 16 resonances");
    spec.ring = p.number("ring", spec.ring, 0.0f, 1.0f);
    spec.spatter = p.number("spatter", spec.spatter, 0.0f, 1000.0f);
    return splash(spec, p.name("splash"), p.sampleRate());
}

}  // namespace engine
