#pragma once
// The seeded dice of a simulated network: the same seed gives the same throws on every
// machine (the numbers are made here, not by a library distribution), so runs repeat.

#include <cstdint>
#include <random>

namespace platform {

class AdDice {
  public:
    explicit AdDice(std::uint32_t seed) : engine_(seed) {}

    // True with the given chance (0: never, 1: always).
    bool chance(double probability) {
        if (probability >= 1.0)
            return true;
        if (probability <= 0.0)
            return false;
        const double throwValue = static_cast<double>(engine_() >> 8) / 16777216.0;  // [0, 1)
        return throwValue < probability;
    }

  private:
    std::mt19937 engine_;
};

}  // namespace platform
