#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/GeneratorParams.h"

namespace engine {

// Reads the parameters of a synthesised clip description ({"synth": "tone", "frequency": 440,
// ...}), with defaults for absent ones. Bad values throw FieldError naming the parameter, which
// the clip codec places under the clip's own path in the file.
class AudioSynthParams : public GeneratorParams {
  public:
    static constexpr int kDefaultSampleRate = 44100;
    static constexpr float kMaxSeconds = 120.0f;

    // Throws FieldError unless `params` is an object whose keys are all in `known`; "synth",
    // "name" and "sampleRate" are always allowed.
    AudioSynthParams(const Json& params, std::initializer_list<std::string_view> known)
        : GeneratorParams(params, "clip", "synth", {"name", "sampleRate"}, known) {}

    // "seconds": a length from 0.001 to kMaxSeconds.
    float seconds(float fallback) const { return number("seconds", fallback, 0.001f, kMaxSeconds); }
    // "sampleRate": 8000 to 96000 samples per second.
    int sampleRate() const { return integer("sampleRate", kDefaultSampleRate, 8000, 96000); }
    // "name", or `fallback` when absent.
    std::string name(std::string fallback) const { return text("name", std::move(fallback)); }
};

}  // namespace engine
