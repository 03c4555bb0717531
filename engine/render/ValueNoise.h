#pragma once

#include <cstdint>

namespace engine {

// Seeded value noise: random values on an integer lattice, smoothly blended between. The
// lattice repeats every `period` cells on both axes, so textures made from it tile. The same
// seed always gives the same values.
class ValueNoise {
  public:
    explicit ValueNoise(std::uint32_t seed = 0) : seed_(seed) {}

    // In [0, 1]; x and y are in lattice cells.
    float sample(float x, float y, int period) const;
    // Octaves of sample(), each with twice the cells and half the weight of the one before,
    // normalised back into [0, 1]. Octave o uses a period of period * 2^o.
    float fractal(float x, float y, int period, int octaves) const;

  private:
    // The value at a lattice point; `layer` keeps octaves of different periods unrelated.
    float lattice(int x, int y, int layer) const;

    std::uint32_t seed_;
};

}  // namespace engine
