/*
 * Lays down a mottled ground colour first and then strokes blades over it. The ground mixes the
 * green with the dry colour by slow noise and roughens it with finer noise; the blades are blended
 * into whatever is stored, earlier blades included, so both the pass order and the blade order
 * affect the result. Coordinates wrap in the blade pass, which lets a stroke leave one edge and go
 * on at the opposite one.
 */
#include "app/textures/GrassTexture.h"

#include <cmath>

#include "engine/render/TextureParams.h"
#include "engine/render/ValueNoise.h"
#include "engine/render/textures/TexelOps.h"

namespace app::textures {

using namespace engine;
using namespace engine::textures;

std::shared_ptr<Texture> GrassTexture::generate(const Json& json) {
    const TextureParams params(json, {"width", "height", "seed", "color", "dry", "blades"});
    const int width = params.width(128);
    const int height = params.height(128);
    const std::uint32_t seed = seedOf(params);
    const Color green = params.color("color", Color{0.3f, 0.5f, 0.2f, 1.0f});
    const Color dry = params.color("dry", Color{0.52f, 0.58f, 0.28f, 1.0f});
    const int density = params.integer("blades", 60, 0, 1000);

    const ValueNoise patches(seed);
    // A second seed keeps the fine mottling from following the shape of the dry patches.
    const ValueNoise fine(seed ^ 0x2545f491u);
    auto texture = std::make_shared<Texture>(width, height, RenderTextureFormat::ARGB32, true);
    for (int y = 0; y < height; ++y) {
        const float v = centreV(y, height);
        for (int x = 0; x < width; ++x) {
            const float u = centreU(x, width);
            const float patch = patches.fractal(u * 4.0f, v * 4.0f, 4, 3);
            // Noise up to 0.55 leaves pure green, 0.7 mixes in 30 percent of the dry colour, and
            // 0.85 or more gives the full 60 percent.
            Color c = mix(green, dry, smoothstep(0.55f, 0.85f, patch) * 0.6f);
            c = shade(c, 0.8f + 0.3f * fine.fractal(u * 32.0f, v * 32.0f, 32, 2));
            put(*texture, x, y, withAlpha(c, green.a));
        }
    }
    // Blades: short strokes leaning a little, darker at the root and lighter at the tip.
    const long long count = static_cast<long long>(width) * height * density / 1000;
    // At 128 by 128 with 60 blades per 1000 texels, count is 16384 * 60 / 1000 = 983. The product
    // is taken in 64 bits, as it can be a thousand times the texel count before the division.
    for (long long k = 0; k < count; ++k) {
        const int i = static_cast<int>(k);
        float px = random01(seed, i, 0, 30) * static_cast<float>(width);
        float py = random01(seed, i, 0, 31) * static_cast<float>(height);
        const float lean = (random01(seed, i, 0, 32) - 0.5f) * 0.8f;
        // The cast drops the fraction: a draw of 0.6 gives 2 + 2 = 4 steps. The minimum of 2 also
        // keeps the division for t valid.
        const int length = 2 + static_cast<int>(random01(seed, i, 0, 33) * 4.0f);
        const float tone = 0.7f + 0.6f * random01(seed, i, 0, 34);
        for (int s = 0; s < length; ++s) {
            const int tx = wrap(static_cast<int>(std::floor(px)), width);
            const int ty = wrap(static_cast<int>(std::floor(py)), height);
            const float t = static_cast<float>(s) / static_cast<float>(length);
            // For a 4-step blade t runs 0, 0.25, 0.5, 0.75, so the factor on its tone climbs from
            // 0.8 to about 1.14 and does not quite reach 1.25.
            const Color blade = shade(green, tone * (0.8f + 0.45f * t));
            put(*texture, tx, ty, mix(get(*texture, tx, ty), withAlpha(blade, green.a), 0.7f));
            // Each step moves one texel up in y and at most 0.4 sideways, so a stroke has no
            // vertical holes.
            px += lean;
            py += 1.0f;
        }
    }
    texture->markAllChanged();
    return texture;
}

}  // namespace app::textures
