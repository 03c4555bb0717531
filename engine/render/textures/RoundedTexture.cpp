#include "engine/render/textures/RoundedTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureParams.h"
#include "engine/render/textures/TexelOps.h"

namespace engine::textures {

namespace {

// Signed distance from (px, py) to a rounded rectangle centred on the origin with half-size
// (hx, hy) and corner radius r: negative inside, in texels.
float roundedBoxDistance(float px, float py, float hx, float hy, float r) {
    const float qx = std::abs(px) - (hx - r);
    const float qy = std::abs(py) - (hy - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    const float inside = std::min(std::max(qx, qy), 0.0f);
    return outside + inside - r;
}

}  // namespace

std::shared_ptr<Texture> RoundedTexture::generate(const Json& json) {
    const TextureParams params(
        json, {"width", "height", "radius", "color", "borderColor", "borderWidth", "softness"});
    const int width = params.width(128);
    const int height = params.height(64);
    const float limit = static_cast<float>(TextureParams::kMaxSize);
    const float halfShorter = 0.5f * static_cast<float>(std::min(width, height));
    const float radius = std::min(params.number("radius", 16.0f, 0.0f, limit), halfShorter);
    const Color fill = params.color("color", Color::white());
    const Color border = params.color("borderColor", Color::white());
    const float borderWidth = params.number("borderWidth", 0.0f, 0.0f, limit);
    const float softness = params.number("softness", 1.0f, 0.01f, 64.0f);

    auto texture = std::make_shared<Texture>(width, height);
    const float hx = 0.5f * static_cast<float>(width);
    const float hy = 0.5f * static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        const float py = static_cast<float>(y) + 0.5f - hy;
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f - hx;
            const float d = roundedBoxDistance(px, py, hx, hy, radius);
            // Coverage fades over `softness` texels centred half a texel inside the edge, so
            // the outermost texel row is already partly transparent.
            const float coverage = clamp01((-d) / softness);
            Color c = fill;
            if (borderWidth > 0.0f) {
                // Inner edge of the border, anti-aliased the same way.
                const float inBorder = clamp01((d + borderWidth) / softness + 0.5f);
                c = mix(fill, border, inBorder);
            }
            c.a *= coverage;
            put(*texture, x, y, c);
        }
    }
    texture->markAllChanged();
    return texture;
}

}  // namespace engine::textures
