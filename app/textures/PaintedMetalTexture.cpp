/*
 * Coats the texture with lightly rippled paint, blends dull scuffs into it where a second noise is
 * high, and then draws metal-coloured scratches over the result. Scratches read back the stored
 * texel and mix into it, so they must follow the fill, and crossing strokes build on each other.
 * Paint, scuffs and scratches are all written with the alpha of the paint colour; the metal's own
 * alpha is replaced.
 */
#include "app/textures/PaintedMetalTexture.h"

#include <cmath>

#include "engine/render/TextureParams.h"
#include "engine/render/ValueNoise.h"
#include "engine/render/textures/TexelOps.h"

namespace app::textures {

using namespace engine;
using namespace engine::textures;

std::shared_ptr<Texture> PaintedMetalTexture::generate(const Json& json) {
    const TextureParams params(json,
                               {"width", "height", "seed", "color", "metal", "scratches", "wear"});
    const int width = params.width(128);
    const int height = params.height(128);
    const std::uint32_t seed = seedOf(params);
    const Color paint = params.color("color", Color::white());
    const Color metal = params.color("metal", Color{0.7f, 0.71f, 0.74f, 1.0f});
    const int scratches = params.integer("scratches", 24, 0, 512);
    const float wear = params.number("wear", 0.15f, 0.0f, 1.0f);

    const ValueNoise peel(seed);
    // Seeded apart from the ripple so that scuffs do not line up with it.
    const ValueNoise scuff(seed ^ 0x68e31da4u);
    auto texture = std::make_shared<Texture>(width, height, RenderTextureFormat::ARGB32, true);
    for (int y = 0; y < height; ++y) {
        const float v = centreV(y, height);
        for (int x = 0; x < width; ++x) {
            const float u = centreU(x, width);
            Color c = shade(paint, 0.96f + 0.06f * peel.fractal(u * 24.0f, v * 24.0f, 24, 2));
            // Scuffs: where slow noise rises above the wear threshold the paint dulls and
            // lets a little of the metal through.
            const float s = scuff.fractal(u * 5.0f, v * 5.0f, 5, 3);
            // More wear lowers the start of the ramp: it spans 0.91 to 1.03 at wear 0.15 and 0.4
            // to 0.52 at wear 1. The fixed width of 0.12 gives scuffs a soft rim and keeps the two
            // smoothstep edges apart.
            const float scuffed = smoothstep(1.0f - wear * 0.6f, 1.0f - wear * 0.6f + 0.12f, s);
            // Even a full scuff shows little metal: 0.6 of a mix holding 0.35 metal makes 21
            // percent.
            c = mix(c, mix(shade(paint, 0.8f), metal, 0.35f), scuffed * 0.6f);
            put(*texture, x, y, withAlpha(c, paint.a));
        }
    }
    // Scratches: short, nearly straight strokes with a soft falloff along their length.
    for (int k = 0; k < scratches; ++k) {
        float px = random01(seed, k, 0, 10) * static_cast<float>(width);
        float py = random01(seed, k, 0, 11) * static_cast<float>(height);
        // Half a turn covers all line directions, since a stroke looks alike from either end.
        const float angle = random01(seed, k, 0, 12) * 3.1416f;
        // The length scales with the width alone: 4 to 27 steps at width 128. The base of 4 keeps
        // the division for t valid when the random part truncates to 0.
        const int length =
            4 + static_cast<int>(random01(seed, k, 0, 13) * static_cast<float>(width) * 0.18f);
        const float dx = std::cos(angle), dy = std::sin(angle);
        for (int s = 0; s < length; ++s) {
            const int tx = wrap(static_cast<int>(std::floor(px)), width);
            const int ty = wrap(static_cast<int>(std::floor(py)), height);
            const float t = static_cast<float>(s) / static_cast<float>(length);
            // The sine starts at 0, peaks at 0.75 halfway and fades again; with 8 steps the peak
            // falls on s = 4, and the first step leaves its texel as it was.
            const float strength = 0.75f * std::sin(t * 3.1416f);
            put(*texture, tx, ty, mix(get(*texture, tx, ty), withAlpha(metal, paint.a), strength));
            px += dx;
            py += dy;
        }
    }
    texture->markAllChanged();
    return texture;
}

}  // namespace app::textures
