#include "paint/MaskResampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/Texture.h"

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

}  // namespace

void MaskResampler::resample(const engine::Texture& from, engine::Texture& to) {
    if (from.width() == to.width() && from.height() == to.height()) {
        to.data() = from.data();
        to.markAllChanged();
        return;
    }
    for (int y = 0; y < to.height(); ++y) {
        const Tap ty = tapFor(y, to.height(), from.height());
        for (int x = 0; x < to.width(); ++x) {
            const Tap tx = tapFor(x, to.width(), from.width());
            const std::uint8_t* a = from.texel(tx.first, ty.first);
            const std::uint8_t* b = from.texel(tx.second, ty.first);
            const std::uint8_t* c = from.texel(tx.first, ty.second);
            const std::uint8_t* d = from.texel(tx.second, ty.second);
            std::uint8_t* out = to.texel(x, y);
            for (int i = 0; i < 4; ++i) {
                const float bottom = a[i] + (b[i] - a[i]) * tx.weight;
                const float top = c[i] + (d[i] - c[i]) * tx.weight;
                const float value = bottom + (top - bottom) * ty.weight;
                out[i] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
            }
        }
    }
    to.markAllChanged();
}

}  // namespace paint
