#include "engine/render/ValueNoise.h"

#include <algorithm>
#include <cmath>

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

int wrap(int value, int period) {
    const int m = value % period;
    return m < 0 ? m + period : m;
}

float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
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
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const float tx = smooth(x - fx);
    const float ty = smooth(y - fy);
    const int ax = wrap(x0, period), bx = wrap(x0 + 1, period);
    const int ay = wrap(y0, period), by = wrap(y0 + 1, period);
    const float bottom =
        lattice(ax, ay, period) + (lattice(bx, ay, period) - lattice(ax, ay, period)) * tx;
    const float top =
        lattice(ax, by, period) + (lattice(bx, by, period) - lattice(ax, by, period)) * tx;
    return std::clamp(bottom + (top - bottom) * ty, 0.0f, 1.0f);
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
