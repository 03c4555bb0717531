#pragma once

#include <cstdint>

namespace app::textures {

// Seeded value noise whose lattice repeats with a period of its own on each axis, so a
// texture can have many noise cells one way and few the other (wood grain, rain streaks) and
// still tile. Values in [0, 1]; the same seed always gives the same values.
class StretchedNoise {
  public:
    explicit StretchedNoise(std::uint32_t seed = 0) : seed_(seed) {}

    // x and y in lattice cells; the lattice repeats every periodX by periodY cells.
    float sample(float x, float y, int periodX, int periodY) const;
    // Octaves, each with twice the cells (and periods) and half the weight of the one before.
    float fractal(float x, float y, int periodX, int periodY, int octaves) const;

  private:
    float lattice(int x, int y, int layer) const;

    std::uint32_t seed_;
};

}  // namespace app::textures
