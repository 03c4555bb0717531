/*
 * Value noise with separate repeat lengths in x and y, so a pattern can be stretched and still
 * tile. The fractal sum calls the single-layer sampler once per octave, and that blends four
 * seeded corner values.
 */
#include "engine/render/textures/StretchedNoise.h"

#include <algorithm>
#include <cmath>

#include "engine/render/textures/TexelOps.h"

namespace engine::textures {

namespace {

float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

constexpr int kLargestPeriod = 1 << 20;

}  // namespace

float StretchedNoise::lattice(int x, int y, int layer) const {
    return random01(seed_, x, y, 1000 + layer);
}

float StretchedNoise::sample(float x, float y, int periodX, int periodY) const {
    periodX = std::max(periodX, 1);
    periodY = std::max(periodY, 1);
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const float tx = smooth(x - fx);
    const float ty = smooth(y - fy);
    // Wrapping both corners closes the seam: with periodX 4, x = 3.25 blends column 3 with column
    // 0.
    const int ax = wrap(x0, periodX), bx = wrap(x0 + 1, periodX);
    const int ay = wrap(y0, periodY), by = wrap(y0 + 1, periodY);
    // Mixes the periods into the hash so that octaves, whose periods differ, don't reuse the same
    // corner values.
    const int layer = periodX * 31 + periodY;
    const float v00 = lattice(ax, ay, layer), v10 = lattice(bx, ay, layer);
    const float v01 = lattice(ax, by, layer), v11 = lattice(bx, by, layer);
    const float bottom = v00 + (v10 - v00) * tx;
    const float top = v01 + (v11 - v01) * tx;
    return std::clamp(bottom + (top - bottom) * ty, 0.0f, 1.0f);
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
        // The period doubles along with the coordinates, so each octave repeats over the same
        // distance, until the cap stops the growth.
        px = std::min(px * 2, kLargestPeriod);
        py = std::min(py * 2, kLargestPeriod);
    }
    return sum / total;
}

}  // namespace engine::textures
