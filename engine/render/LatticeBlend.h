#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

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
