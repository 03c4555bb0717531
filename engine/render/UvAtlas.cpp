#include "engine/render/UvAtlas.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {

constexpr float kEpsilon = 1e-6f;
constexpr float kSmallestSide = 0.05f;

// Places squares of the given sides (already sorted largest first) in rows across the unit
// square; the lower-left corner of each, or nothing when they do not fit.
bool shelfPack(const std::vector<float>& sides, std::vector<Vec2>* corners) {
    float x = 0.0f;
    float y = 0.0f;
    float shelfHeight = 0.0f;
    if (corners)
        corners->clear();
    for (float side : sides) {
        if (side > 1.0f + kEpsilon)
            return false;
        if (x + side > 1.0f + kEpsilon) {
            y += shelfHeight;
            x = 0.0f;
            shelfHeight = 0.0f;
        }
        if (corners)
            corners->push_back(Vec2{x, y});
        x += side;
        shelfHeight = std::max(shelfHeight, side);
    }
    return y + shelfHeight <= 1.0f + kEpsilon;
}

}  // namespace

std::vector<UvRect> UvAtlas::pack(const std::vector<float>& weights, float gutter) {
    const std::size_t count = weights.size();
    if (count == 0)
        return {};

    std::vector<float> relative(count, 1.0f);
    float largest = 0.0f;
    for (float w : weights) {
        if (std::isfinite(w))
            largest = std::max(largest, w);
    }
    if (largest > 0.0f) {
        for (std::size_t i = 0; i < count; ++i) {
            const float w = std::isfinite(weights[i]) ? std::max(weights[i], 0.0f) : 0.0f;
            relative[i] = std::max(w / largest, kSmallestSide);
        }
    }

    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return relative[a] > relative[b]; });
    auto sidesFor = [&](float scale) {
        std::vector<float> sides(count);
        for (std::size_t i = 0; i < count; ++i)
            sides[i] = relative[order[i]] * scale;
        return sides;
    };

    // Every square at most 1/count wide fits in one row, so that scale always works; search
    // upwards from it for the largest scale that still packs.
    float low = 1.0f / static_cast<float>(count);
    float high = 1.0f;
    if (shelfPack(sidesFor(high), nullptr)) {
        low = high;
    } else {
        for (int step = 0; step < 40; ++step) {
            const float mid = 0.5f * (low + high);
            if (shelfPack(sidesFor(mid), nullptr))
                low = mid;
            else
                high = mid;
        }
    }

    const std::vector<float> sides = sidesFor(low);
    std::vector<Vec2> corners;
    shelfPack(sides, &corners);

    std::vector<UvRect> regions(count);
    for (std::size_t i = 0; i < count; ++i) {
        const float side = sides[i];
        const float inset = std::min(std::max(gutter, 0.0f), 0.1f * side);
        UvRect cell;
        cell.min = corners[i] + Vec2{inset};
        cell.max = glm::min(corners[i] + Vec2{side - inset}, Vec2{1.0f});
        regions[order[i]] = cell;
    }
    return regions;
}

}  // namespace engine
