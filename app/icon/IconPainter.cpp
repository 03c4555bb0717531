#include "app/icon/IconPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace app::icon {

namespace {

struct Colour {
    float r, g, b, a;
};

constexpr int kSamples = 4;  // per axis and texel

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Colour mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Colour rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, 1.0f};
}

// Distance from (x, y) to a box of half size h around the origin with rounded corners of
// radius r; negative inside.
float roundedBox(float x, float y, float h, float r) {
    const float qx = std::fabs(x) - (h - r);
    const float qy = std::fabs(y) - (h - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Distance from (x, y) to the segment a-b.
float segment(float x, float y, float ax, float ay, float bx, float by) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float t = clamp01((px * dx + py * dy) / (dx * dx + dy * dy));
    return std::hypot(px - dx * t, py - dy * t);
}

// A small integer hash for the dirt's speckles: the same cell always gets the same value.
float speckle(int cx, int cy) {
    std::uint32_t h =
        static_cast<std::uint32_t>(cx) * 73856093u ^ static_cast<std::uint32_t>(cy) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// The icon's colour at (u, v), both 0..1 across the tile, v from the top down.
Colour sample(float u, float v) {
    const float x = u - 0.5f, y = v - 0.5f;
    if (roundedBox(x, y, 0.47f, 0.2f) > 0.0f)
        return {0.0f, 0.0f, 0.0f, 0.0f};

    // Sky: lighter at the top.
    Colour c = mix(rgb(96, 178, 238), rgb(34, 98, 178), clamp01(v));

    // The dirty slab along the bottom, with the clean swath the jet has washed across it.
    const float slabTop = 0.6f + 0.05f * std::sin(u * 6.0f);
    if (v > slabTop) {
        const float grain = speckle(static_cast<int>(u * 40.0f), static_cast<int>(v * 40.0f));
        c = mix(rgb(112, 84, 52), rgb(86, 62, 38), grain);
        const float swath = std::fabs((u - 0.58f) + (v - 0.8f) * 0.55f);
        if (swath < 0.12f)
            c = mix(rgb(238, 230, 212), rgb(214, 204, 184), clamp01((v - slabTop) * 2.5f));
    }

    // The jet, from the lower left corner onto the swath.
    if (segment(u, v, 0.1f, 0.96f, 0.5f, 0.68f) < 0.028f)
        c = rgb(232, 248, 255);

    // The drop: a round bottom drawn out to a tip at the top, with a highlight.
    const float dx = u - 0.66f, dy = v - 0.36f;
    const float radius = 0.15f;
    const float tipY = 0.08f;
    bool inDrop = std::hypot(dx, dy) < radius;
    if (!inDrop && v > tipY && v < 0.36f) {
        const float t = (v - tipY) / (0.36f - tipY);
        inDrop = std::fabs(dx) < radius * std::pow(t, 1.4f);
    }
    if (inDrop) {
        c = mix(rgb(210, 240, 255), rgb(120, 200, 246), clamp01((dx + dy + 0.2f) * 2.2f));
        if (std::hypot(u - 0.61f, v - 0.33f) < 0.04f)
            c = rgb(255, 255, 255);
    }
    return c;
}

}  // namespace

engine::ScreenImage IconPainter::paint(int size) {
    engine::ScreenImage image;
    if (size < kSmallest || size > kLargest)
        return image;
    image.width = size;
    image.height = size;
    image.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    const float step = 1.0f / static_cast<float>(size * kSamples);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // Colours are averaged weighted by their cover, so the edges fade out cleanly.
            std::array<float, 4> sum{};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float u = (static_cast<float>(px * kSamples + sx) + 0.5f) * step;
                    const float v = (static_cast<float>(py * kSamples + sy) + 0.5f) * step;
                    const Colour c = sample(u, v);
                    sum[0] += c.r * c.a;
                    sum[1] += c.g * c.a;
                    sum[2] += c.b * c.a;
                    sum[3] += c.a;
                }
            }
            std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            const float cover = sum[3];
            for (int i = 0; i < 3; ++i)
                out[i] =
                    cover > 0.0f
                        ? static_cast<std::uint8_t>(std::lround(clamp01(sum[i] / cover) * 255.0f))
                        : 0;
            out[3] = static_cast<std::uint8_t>(
                std::lround(clamp01(cover / (kSamples * kSamples)) * 255.0f));
        }
    }
    return image;
}

}  // namespace app::icon
