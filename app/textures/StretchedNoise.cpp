/*
 * Builds tiling noise by adding octaves of seeded lattice values, with a separate period for x and
 * y.
 */
#include "app/textures/StretchedNoise.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LatticeNoise.h"
#include "engine/render/textures/TexelOps.h"

namespace app::textures {

using namespace engine;
using namespace engine::textures;

namespace {

// Caps the doubled periods, so further octaves keep this one instead of overflowing int.
constexpr int kLargestPeriod = 1 << 20;

}  // namespace

float StretchedNoise::lattice(int x, int y, int layer) const {
    return random01(seed_, x, y, 1000 + layer);
}

float StretchedNoise::sample(float x, float y, int periodX, int periodY) const {
    periodX = std::max(periodX, 1);
    periodY = std::max(periodY, 1);
    // Other periods draw other random values: 4 by 8 gives layer 132, the next octave's 8 by 16
    // gives 264.
    const int layer = periodX * 31 + periodY;
    return blendLattice(x, y, periodX, periodY,
                        [&](int ix, int iy) { return lattice(ix, iy, layer); });
}

float StretchedNoise::fractal(float x, float y, int periodX, int periodY, int octaves) const {
    octaves = std::clamp(octaves, 1, 12);
    float sum = 0.0f, weight = 1.0f, total = 0.0f, scale = 1.0f;
    int px = std::max(periodX, 1), py = std::max(periodY, 1);
    for (int o = 0; o < octaves; ++o) {
        sum += weight * sample(x * scale, y * scale, px, py);
        total += weight;
        weight *= 0.5f;
        scale *= 2.0f;
        px = std::min(px * 2, kLargestPeriod);
        py = std::min(py * 2, kLargestPeriod);
    }
    // Dividing by the weights keeps the range: three octaves weigh 1.75.
    return sum / total;
}

}  // namespace app::textures
