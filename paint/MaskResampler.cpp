#include "paint/MaskResampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/services/WorkerPool.h"

namespace paint {

namespace {

// Where a target texel's centre falls in the source, as the two source texels around it and
// the weight of the second.
struct Tap {
    int first = 0;
    int second = 0;
    float weight = 0.0f;
};

Tap tapFor(int target, int targetSide, int sourceSide) {
    const float centre = (static_cast<float>(target) + 0.5f) * static_cast<float>(sourceSide) /
                             static_cast<float>(targetSide) -
                         0.5f;
    const float clamped = std::clamp(centre, 0.0f, static_cast<float>(sourceSide - 1));
    Tap tap;
    tap.first = static_cast<int>(std::floor(clamped));
    tap.second = std::min(tap.first + 1, sourceSide - 1);
    tap.weight = clamped - static_cast<float>(tap.first);
    return tap;
}

// std::lround(value) kept in 0..255, without the library call: a blend of bytes lies within
// rounding of 0..255, where rounding half away from zero is the truncation plus one when the
// (exact) fraction is at least a half.
inline std::uint8_t roundedByte(float value) {
    if (!(value > 0.0f))
        return 0;
    if (value >= 255.0f)
        return 255;
    int rounded = static_cast<int>(value);
    rounded += value - static_cast<float>(rounded) >= 0.5f ? 1 : 0;
    return static_cast<std::uint8_t>(rounded);
}

}  // namespace

void MaskResampler::resample(const engine::Texture& from, engine::Texture& to) {
    if (from.width() == to.width() && from.height() == to.height()) {
        to.data() = from.data();
        to.markAllChanged();
        return;
    }
    // The columns' taps are the same on every row: worked out once. Rows are spread over the
    // workers in bands (each texel is worked out on its own, so the result is the same).
    std::vector<Tap> columns(static_cast<std::size_t>(to.width()));
    for (int x = 0; x < to.width(); ++x)
        columns[static_cast<std::size_t>(x)] = tapFor(x, to.width(), from.width());
    constexpr int kBandRows = 32;
    const auto bands = static_cast<std::size_t>((to.height() + kBandRows - 1) / kBandRows);
    engine::WorkerPool::shared().runAll(bands, [&](std::size_t band) {
        const int y0 = static_cast<int>(band) * kBandRows;
        const int y1 = std::min(to.height(), y0 + kBandRows);
        for (int y = y0; y < y1; ++y) {
            const Tap ty = tapFor(y, to.height(), from.height());
            std::uint8_t* out = to.texel(0, y);
            for (const Tap& tx : columns) {
                const std::uint8_t* a = from.texel(tx.first, ty.first);
                const std::uint8_t* b = from.texel(tx.second, ty.first);
                const std::uint8_t* c = from.texel(tx.first, ty.second);
                const std::uint8_t* d = from.texel(tx.second, ty.second);
                for (int i = 0; i < 4; ++i) {
                    const float bottom = a[i] + (b[i] - a[i]) * tx.weight;
                    const float top = c[i] + (d[i] - c[i]) * tx.weight;
                    *out++ = roundedByte(bottom + (top - bottom) * ty.weight);
                }
            }
        }
    });
    to.markAllChanged();
}

}  // namespace paint
