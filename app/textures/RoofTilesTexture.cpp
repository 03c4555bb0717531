/*
 * Works out for each texel which tile it falls in and where inside that tile, then either writes
 * the gap colour or shades the tile. Row values are found once per scanline, column values per
 * texel, since the half-tile shift depends on the row. Tint is keyed by column and row, while the
 * fine grain runs over the whole texture regardless of tiles. Each texel is written once, so the
 * loop order does not affect the picture.
 */
#include "app/textures/RoofTilesTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureParams.h"
#include "engine/render/ValueNoise.h"
#include "engine/render/textures/TexelOps.h"

namespace app::textures {

using namespace engine;
using namespace engine::textures;

std::shared_ptr<Texture> RoofTilesTexture::generate(const Json& json) {
    const TextureParams params(
        json, {"width", "height", "seed", "color", "gap", "rows", "columns", "variation"});
    const int width = params.width(128);
    const int height = params.height(128);
    const std::uint32_t seed = seedOf(params);
    const Color tile = params.color("color", Color{0.62f, 0.27f, 0.18f, 1.0f});
    const Color gap = params.color("gap", Color{0.18f, 0.09f, 0.07f, 1.0f});
    // The row count must be even: rows alternate between two shifts, and with an odd count the top
    // row and row 0 would have the same shift where the texture repeats.
    const int rows = evenRows(params, 8);
    const int columns = params.integer("columns", 6, 1, 64);
    const float variation = params.number("variation", 0.12f, 0.0f, 1.0f);

    const ValueNoise grain(seed);
    auto texture = std::make_shared<Texture>(width, height, RenderTextureFormat::ARGB32, true);
    for (int y = 0; y < height; ++y) {
        const float v = centreV(y, height);
        const float rowPos = v * static_cast<float>(rows);
        const int row = static_cast<int>(std::floor(rowPos));
        const float inRow = rowPos - static_cast<float>(row);  // 0 at the lower edge
        const float shift = (row % 2 == 0) ? 0.0f : 0.5f;
        for (int x = 0; x < width; ++x) {
            const float u = centreU(x, width);
            const float colPos = u * static_cast<float>(columns) + shift;
            // In a shifted row with 6 columns colPos reaches almost 6.5, so column 6 wraps to 0.
            // The half tiles at the left and right edges thus share one tint and join into a
            // single tile.
            const int column = wrap(static_cast<int>(std::floor(colPos)), columns);
            const float inCol = fract(colPos);
            // The lower edge is rounded: the tile's bottom rises towards its sides.
            const float side = std::abs(inCol - 0.5f) * 2.0f;
            // The rise is 0 at the middle of the tile, 0.03 of the row height halfway to a side
            // and 0.12 at the side itself.
            const float bottom = 0.12f * side * side;
            // The second test cuts 0.025 of a tile from both sides, so neighbours are 0.05 of a
            // tile apart.
            if (inRow < bottom || std::min(inCol, 1.0f - inCol) < 0.025f) {
                // The gap keeps the alpha of its own colour, while tile texels take the alpha of
                // the tile colour.
                put(*texture, x, y, gap);
                continue;
            }
            const float tint = random01(seed, column, row, 40) * 2.0f - 1.0f;
            Color c = shade(tile, 1.0f + tint * variation);
            // Lit at the lower edge, in the shadow of the row above near the top of the band;
            // a little rounding across the tile.
            const float lit = 1.05f - 0.45f * smoothstep(0.2f, 1.0f, inRow);
            const float round = 1.0f - 0.18f * side * side;
            const float fine = grain.fractal(u * 32.0f, v * 32.0f, 32, 2);
            // At inRow 0.6 and side 0.5, lit is 0.825 and round 0.955; with fine at 0.5 the last
            // factor is 1, so the tile is shaded by about 0.79.
            c = shade(c, lit * round * (0.9f + 0.2f * fine));
            put(*texture, x, y, withAlpha(c, tile.a));
        }
    }
    // Comes after the loop so that gap texels, which leave the loop body early, are covered as
    // well.
    texture->markAllChanged();
    return texture;
}

}  // namespace app::textures
