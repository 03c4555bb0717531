#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

// The small pieces every clip recipe is built from (AudioClipSynth, AudioWaterSynth). All of
// them are deterministic: the same input gives the same samples on every machine.

inline constexpr double kTwoPi = 6.283185307179586476925286766559;

// A small, fast generator: the same seed always gives the same sequence on every machine.
struct NoiseRandom {
    explicit NoiseRandom(std::uint32_t seed);
    std::uint32_t next();
    // Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [-1, 1).
    float signedUnit() { return unit() * 2.0f - 1.0f; }

    std::uint32_t state;
};

// Throws std::invalid_argument naming `what` unless `value` is finite.
void requireFinite(float value, const char* what);
// Frames of a clip `seconds` long: above 0 and at most AudioSynthParams::kMaxSeconds, else
// std::invalid_argument; so is a sample rate outside the clip's range.
std::size_t framesFor(float seconds, int sampleRate);
// Linear fades over the first `attack` and last `release` seconds; shortened in proportion
// when together they are longer than the clip.
void fade(std::vector<float>& samples, int sampleRate, float attack, float release);
// Scales so the loudest sample has magnitude `amplitude` (clamped to 0..1; silence stays
// silent).
void normalize(std::vector<float>& samples, float amplitude);
// Scales so the root mean square is 1 (silence stays silent): parts of a sound are mixed at
// levels relative to each other this way, before the whole is normalised.
void unitLoudness(std::vector<float>& samples);
// One-pole low-pass coefficient for a corner frequency.
double lowPassCoefficient(float cornerHz, int sampleRate);
// White noise through a one-pole high-pass at `lowCut` and a low-pass at `highCut` (0: none).
std::vector<float> bandNoise(std::size_t frames, NoiseRandom& random, float lowCut, float highCut,
                             int sampleRate);
// The nearest frequency to `hz` that fits a whole number of cycles (at least one) into
// `seconds`, so a loop of that length has no seam.
double loopFrequency(double hz, double seconds);
// A pluck: a short rise (so no click) and an exponential fall.
double pluck(double t, double decay);

std::shared_ptr<AudioClip> makeClip(std::string name, int sampleRate, std::vector<float> samples);

}  // namespace engine::synth
