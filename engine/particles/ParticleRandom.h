#pragma once

#include <cstdint>

namespace engine {

// The random numbers of one particle system: a small PCG generator, so the same seed gives
// the same particles on every machine and every run (the standard distributions may differ
// between standard libraries; this does not).
class ParticleRandom {
  public:
    explicit ParticleRandom(std::uint32_t seed = 0) { reseed(seed); }

    void reseed(std::uint32_t seed);
    std::uint32_t nextBits();
    // Uniform in [0, 1).
    float value();
    // Uniform in [lowest, highest).
    float range(float lowest, float highest) { return lowest + (highest - lowest) * value(); }
    // True with the given probability: never for 0 or less, always for 1 or more.
    bool chance(float probability) { return value() < probability; }

  private:
    std::uint64_t state_ = 0;
};

}  // namespace engine
