#include "engine/particles/ParticleRandom.h"

namespace engine {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
constexpr std::uint64_t kIncrement = 1442695040888963407ull;  // any odd number
}  // namespace

void ParticleRandom::reseed(std::uint32_t seed) {
    state_ = 0;
    nextBits();
    state_ += seed;
    nextBits();
}

// PCG-XSH-RR: a 64-bit linear congruential step, output by a shift and a rotation.
std::uint32_t ParticleRandom::nextBits() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

float ParticleRandom::value() {
    // The top 24 bits: every value is an exact float below 1.
    return static_cast<float>(nextBits() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace engine
