/*
 * Builds the surface in two passes over a freshly made texture. The first gives each texel the
 * base colour, shaded by slow noise and then by a random grit value of its own. The second draws
 * the cracks as random walks, blending each step into the colour already stored, so it has to run
 * after the fill. Random draws are keyed by the seed, an index pair and a closing number that
 * differs from use to use, which keeps grit, start points, directions and lengths independent of
 * one another.
 */
#include "app/textures/ConcreteTexture.h"

#include <cmath>

#include "engine/render/TextureParams.h"
#include "engine/render/ValueNoise.h"
#include "engine/render/textures/TexelOps.h"

namespace app::textures {

using namespace engine;
using namespace engine::textures;

std::shared_ptr<Texture> ConcreteTexture::generate(const Json& json) {
    const TextureParams params(
        json, {"width", "height", "seed", "color", "speckle", "cracks", "crackColor"});
    const int width = params.width(128);
    const int height = params.height(128);
    const std::uint32_t seed = seedOf(params);
    const Color base = params.color("color", Color{0.6f, 0.6f, 0.58f, 1.0f});
    const float speckle = params.number("speckle", 0.35f, 0.0f, 1.0f);
    const int cracks = params.integer("cracks", 3, 0, 32);
    const Color crack = params.color("crackColor", Color{0.3f, 0.3f, 0.29f, 1.0f});

    const ValueNoise blotch(seed);
    auto texture = std::make_shared<Texture>(width, height, RenderTextureFormat::ARGB32, true);
    for (int y = 0; y < height; ++y) {
        const float v = centreV(y, height);
        for (int x = 0; x < width; ++x) {
            const float u = centreU(x, width);
            // The factor 6 on u and v matches the 6 passed as the noise's repeat; change them
            // together, or opposite edges stop meeting.
            const float n = blotch.fractal(u * 6.0f, v * 6.0f, 6, 4);
            Color c = shade(base, 0.84f + 0.3f * n);
            const float grit = random01(seed, x, y, 4);
            // With speckle 0.35, grit under 0.028 gives a dark speck and grit above 0.979 a light
            // one; the rest shifts brightness by at most about 0.021. With speckle 0 the shade
            // factor is 1.
            if (grit < 0.08f * speckle)
                c = shade(c, 0.7f);
            else if (grit > 1.0f - 0.06f * speckle)
                c = shade(c, 1.18f);
            else
                c = shade(c, 1.0f + (grit - 0.5f) * 0.12f * speckle);
            put(*texture, x, y, withAlpha(c, base.a));
        }
    }
    // Each crack is a random walk from a seeded start, its direction drifting a little at
    // every step; positions wrap, so the crack crosses the texture's edges seamlessly.
    for (int k = 0; k < cracks; ++k) {
        float px = random01(seed, k, 0, 5) * static_cast<float>(width);
        float py = random01(seed, k, 0, 6) * static_cast<float>(height);
        float angle = random01(seed, k, 0, 7) * 6.2832f;
        // On a 128 by 128 texture this comes to roughly 64 to 153 steps, each one texel long.
        const int steps = static_cast<int>((0.25f + 0.35f * random01(seed, k, 0, 8)) *
                                           static_cast<float>(width + height));
        for (int s = 0; s < steps; ++s) {
            angle += (random01(seed, k, s, 9) - 0.5f) * 0.9f;
            px += std::cos(angle);
            py += std::sin(angle);
            // Floor comes before the cast because a cast truncates towards zero: -0.5 has to
            // become -1 and wrap to the far edge, not land on texel 0.
            const int tx = wrap(static_cast<int>(std::floor(px)), width);
            const int ty = wrap(static_cast<int>(std::floor(py)), height);
            // Thinner and fainter towards the crack's end.
            const float strength =
                0.85f * (1.0f - static_cast<float>(s) / static_cast<float>(steps));
            put(*texture, tx, ty, mix(get(*texture, tx, ty), withAlpha(crack, base.a), strength));
        }
    }
    texture->markAllChanged();
    return texture;
}

}  // namespace app::textures
