#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// The pieces every value noise of the engine is made of: a hash of lattice points, and the
// smooth blend between them.

namespace engine {

// A value in [0, 1) for the lattice point (x, y) of a `layer`, from a well-mixing 32-bit
// hash; `start` is the seed already combined with the user's own constant, so different uses
// of one seed stay unrelated.
inline float latticeHash01(std::uint32_t start, int x, int y, int layer) {
    const auto mix = [](std::uint32_t v) {
        v ^= v >> 16;
        v *= 0x7feb352du;
        v ^= v >> 15;
        v *= 0x846ca68bu;
        v ^= v >> 16;
        return v;
    };
    std::uint32_t h = mix(start);
    h = mix(h ^ static_cast<std::uint32_t>(x) * 0x8da6b343u);
    h = mix(h ^ static_cast<std::uint32_t>(y) * 0xd8163841u);
    h = mix(h ^ static_cast<std::uint32_t>(layer) * 0xcb1ab31fu);
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// Value noise's core: the values `at(ix, iy)` of an integer lattice that repeats every
// periodX by periodY cells, blended smoothly (smoothstep weights) at the point (x, y), in
// lattice cells. Periods below 1 count as 1; the result is clamped to [0, 1].
template <class Lattice>
float blendLattice(float x, float y, int periodX, int periodY, const Lattice& at) {
    periodX = std::max(periodX, 1);
    periodY = std::max(periodY, 1);
    const auto wrap = [](int value, int period) {
        const int m = value % period;
        return m < 0 ? m + period : m;
    };
    const auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const float tx = smooth(x - fx);
    const float ty = smooth(y - fy);
    const int ax = wrap(x0, periodX), bx = wrap(x0 + 1, periodX);
    const int ay = wrap(y0, periodY), by = wrap(y0 + 1, periodY);
    const float v00 = at(ax, ay), v10 = at(bx, ay);
    const float v01 = at(ax, by), v11 = at(bx, by);
    const float bottom = v00 + (v10 - v00) * tx;
    const float top = v01 + (v11 - v01) * tx;
    return std::clamp(bottom + (top - bottom) * ty, 0.0f, 1.0f);
}

}  // namespace engine
