#pragma once

#include "engine/reflect/FieldCodecFwd.h"

namespace engine {

class ParticleRandom;

// A start value of a particle: one number, or a range each particle picks from at random.
// Scene files write 5 or [4, 6].
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    FloatRange() = default;
    // Implicit on purpose: a plain number is a range of one value.
    FloatRange(float value) : min(value), max(value) {}
    FloatRange(float lowest, float highest) : min(lowest), max(highest) {}

    bool isConstant() const { return min == max; }
    // A value in [min, max] (min itself when constant; draws nothing then).
    float pick(ParticleRandom& random) const;

    friend bool operator==(const FloatRange&, const FloatRange&) = default;
};

template <>
struct FieldCodec<FloatRange> {
    static void decode(const Json& in, FloatRange& out, DecodeContext& ctx);
    static Json encode(const FloatRange& value);
};

}  // namespace engine
