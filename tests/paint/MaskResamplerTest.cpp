// Resampling an authored dirt mask to the paint texture's size against a plain bilinear
// reference: every channel of every texel the same, whichever way and however far the sizes
// differ.

#include "paint/MaskResampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace paint::test {
namespace {

// Source texel centres sit at whole numbers here, so target texel i lands at (i + 0.5) * source /
// target - 0.5. Going from 64 to 256, target 0 gives 0.5 * 64 / 256 - 0.5 = -0.375, which the
// clamp moves to 0.
float sourceCentre(int target, int targetSide, int sourceSide) {
    const float centre = (static_cast<float>(target) + 0.5f) * static_cast<float>(sourceSide) /
                             static_cast<float>(targetSide) -
                         0.5f;
    return std::clamp(centre, 0.0f, static_cast<float>(sourceSide - 1));
}

std::uint8_t referenceTexel(const engine::Texture& from, int width, int height, int x, int y,
                            int channel) {
    const float cx = sourceCentre(x, width, from.width());
    const float cy = sourceCentre(y, height, from.height());
    const int x0 = static_cast<int>(std::floor(cx));
    const int y0 = static_cast<int>(std::floor(cy));
    // At the far edge x0 is already the last texel, so x0 + 1 would lie outside the texture.
    // Repeating the texel changes nothing, as the weight is 0 there.
    const int x1 = std::min(x0 + 1, from.width() - 1);
    const int y1 = std::min(y0 + 1, from.height() - 1);
    const float wx = cx - static_cast<float>(x0);
    const float wy = cy - static_cast<float>(y0);
    // The bytes widen to int before the subtraction, so a falling step such as 0 - 255 stays
    // negative instead of wrapping.
    const auto at = [&](int sx, int sy) { return from.texel(sx, sy)[channel]; };
    const float bottom = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * wx;
    const float top = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * wx;
    const float value = bottom + (top - bottom) * wy;
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

struct ResampleCase {
    std::string name;
    int fromWidth, fromHeight, toWidth, toHeight;
};

TEST(MaskResampler, EveryTexelIsTheBilinearBlendOfItsSourceRoundedToTheNearestStep) {
    const std::vector<ResampleCase> cases{
        {"up four times", 64, 64, 256, 256},      {"down to a half", 256, 256, 128, 128},
        {"odd sizes both ways", 97, 33, 50, 130}, {"one texel to many", 1, 1, 40, 40},
        {"the same size", 48, 48, 48, 48},
    };
    for (const ResampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Texture from(c.fromWidth, c.fromHeight);
        // The seed is the target width, so a case gets the same bytes in each run and a failure
        // can be repeated.
        std::mt19937 random(static_cast<unsigned>(c.toWidth));
        // Smooth runs and hard steps, as a painted dirt mask has.
        for (std::size_t i = 0; i < from.data().size(); ++i)
            from.data()[i] = static_cast<std::uint8_t>(i % 7 == 0 ? random() % 256 : (i * 3) % 256);
        engine::Texture to(c.toWidth, c.toHeight);
        MaskResampler::resample(from, to);
        // Mismatches are counted and checked once, since an expectation per channel could print
        // 256 * 256 * 4 = 262144 failures for the first case.
        int differing = 0;
        for (int y = 0; y < c.toHeight; ++y) {
            for (int x = 0; x < c.toWidth; ++x) {
                for (int channel = 0; channel < 4; ++channel) {
                    differing += to.texel(x, y)[channel] ==
                                         referenceTexel(from, c.toWidth, c.toHeight, x, y, channel)
                                     ? 0
                                     : 1;
                }
            }
        }
        EXPECT_EQ(differing, 0);
        // The target must also be marked as changed over its full area. The region's far corner is
        // exclusive, so the differences equal the sides.
        const auto region = to.changedRegion();
        EXPECT_EQ(region.x1 - region.x0, c.toWidth);
        EXPECT_EQ(region.y1 - region.y0, c.toHeight);
    }
}

}  // namespace
}  // namespace paint::test
