/*
 * Computes repeatable noise by blending hashed lattice values. fractal() sums calls to sample(),
 * which wraps the lattice at the period and also passes the period to the hash as the layer.
 */
#include "engine/render/ValueNoise.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LatticeNoise.h"

namespace engine {

namespace {

constexpr long long kLargestPeriod = 1 << 24;

}  // namespace

float ValueNoise::lattice(int x, int y, int layer) const {
    return latticeHash01(seed_ ^ 0x9e3779b9u, x, y, layer);
}

float ValueNoise::sample(float x, float y, int period) const {
    period = std::max(period, 1);
    return blendLattice(x, y, period, period,
                        [&](int ix, int iy) { return lattice(ix, iy, period); });
}

float ValueNoise::fractal(float x, float y, int period, int octaves) const {
    octaves = std::clamp(octaves, 1, 16);
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    float scale = 1.0f;
    // Wider than int, so doubling a large period cannot overflow before the cap applies.
    long long octavePeriod = std::max(period, 1);
    for (int o = 0; o < octaves; ++o) {
        sum += weight * sample(x * scale, y * scale, static_cast<int>(octavePeriod));
        octavePeriod = std::min(octavePeriod * 2, kLargestPeriod);
        total += weight;
        weight *= 0.5f;
        scale *= 2.0f;
    }
    // Three octaves weigh 1 + 0.5 + 0.25, so the sum is divided by 1.75.
    return sum / total;
}

}  // namespace engine
