/*
 * Paints a pane in a single pass, after drawing a small list of streaks from the seed. Each texel
 * is projected onto the axis across the streaks, takes the light of the strongest streak there,
 * and is blended from the shaded tint towards the reflection colour by that amount. With no
 * streaks the list is empty, the light stays 0 and just the tint with its vertical gradient is
 * left.
 */
#include "app/textures/GlassTexture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/TextureParams.h"
#include "engine/render/textures/TexelOps.h"

namespace app::textures {

using namespace engine;
using namespace engine::textures;

std::shared_ptr<Texture> GlassTexture::generate(const Json& json) {
    const TextureParams params(
        json, {"width", "height", "seed", "color", "reflection", "streaks", "angle"});
    const int width = params.width(128);
    const int height = params.height(128);
    const std::uint32_t seed = seedOf(params);
    const Color tint = params.color("color", Color{0.55f, 0.7f, 0.8f, 0.55f});
    const Color reflection = params.color("reflection", Color::white());
    const int streaks = params.integer("streaks", 2, 0, 8);
    const float angle = params.number("angle", 35.0f, -80.0f, 80.0f) * 3.1416f / 180.0f;

    // Streak centres and widths along the axis across them.
    struct Streak {
        float centre, halfWidth, strength;
    };
    std::vector<Streak> bands;
    for (int k = 0; k < streaks; ++k) {
        // Centres fall in 0.15 to 0.85, half-widths in 0.03 to 0.11 and strengths in 0.35 to 0.75.
        // The half-width has to stay above zero, since the texel loop divides by it.
        bands.push_back({0.15f + 0.7f * random01(seed, k, 0, 20),
                         0.03f + 0.08f * random01(seed, k, 0, 21),
                         0.35f + 0.4f * random01(seed, k, 0, 22)});
    }
    // The tilt turns about the middle of the pane: at u = v = 0.5 the position across is 0.5 for
    // any angle, and at angle 0 it is simply u.
    const float cs = std::cos(angle), sn = std::sin(angle);
    auto texture = std::make_shared<Texture>(width, height, RenderTextureFormat::ARGB32, true);
    for (int y = 0; y < height; ++y) {
        const float v = centreV(y, height);
        for (int x = 0; x < width; ++x) {
            const float u = centreU(x, width);
            // Position across the streaks: the texel's distance along the tilted axis.
            const float across = (u - 0.5f) * cs - (v - 0.5f) * sn + 0.5f;
            float light = 0.0f;
            for (const Streak& b : bands) {
                const float d = std::abs(across - b.centre) / b.halfWidth;
                // Taking the maximum keeps overlapping streaks from adding up. A streak of
                // strength 0.5 gives 0.5 at its centre, 0.25 at half its half-width and 0 from d =
                // 1 outwards.
                light = std::max(light, b.strength * (1.0f - smoothstep(0.0f, 1.0f, d)));
            }
            Color c = shade(tint, 0.85f + 0.3f * v);
            // The streak colour is at least 0.8 opaque, so a reflection does not come out more
            // transparent than the tint.
            c = mix(c, withAlpha(reflection, std::max(tint.a, 0.8f)), light);
            put(*texture, x, y, c);
        }
    }
    texture->markAllChanged();
    return texture;
}

}  // namespace app::textures
