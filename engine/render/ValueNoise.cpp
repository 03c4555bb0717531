#include "engine/render/ValueNoise.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LatticeBlend.h"

namespace engine {

namespace {

// A well-mixing 32-bit integer hash.
std::uint32_t mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

constexpr long long kLargestPeriod = 1 << 24;

}  // namespace

float ValueNoise::lattice(int x, int y, int layer) const {
    std::uint32_t h = mix(seed_ ^ 0x9e3779b9u);
    h = mix(h ^ static_cast<std::uint32_t>(x) * 0x8da6b343u);
    h = mix(h ^ static_cast<std::uint32_t>(y) * 0xd8163841u);
    h = mix(h ^ static_cast<std::uint32_t>(layer) * 0xcb1ab31fu);
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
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
    long long octavePeriod = std::max(period, 1);
    for (int o = 0; o < octaves; ++o) {
        sum += weight * sample(x * scale, y * scale, static_cast<int>(octavePeriod));
        octavePeriod = std::min(octavePeriod * 2, kLargestPeriod);
        total += weight;
        weight *= 0.5f;
        scale *= 2.0f;
    }
    return sum / total;
}

}  // namespace engine
