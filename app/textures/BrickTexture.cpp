/*
 * Draws a brick wall texel by texel from JSON parameters. Each texel is first located in a row and
 * a brick; close to a joint it becomes mortar, otherwise it takes the brick's own tint with grain
 * and edge shading on top. The tint depends on seed, column and row, so all texels of one brick
 * agree and the same parameters give the same picture.
 */
#include "app/textures/BrickTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureParams.h"
#include "engine/render/ValueNoise.h"
#include "engine/render/textures/TexelOps.h"

namespace app::textures {

using namespace engine;
using namespace engine::textures;

std::shared_ptr<Texture> BrickTexture::generate(const Json& json) {
    const TextureParams params(json, {"width", "height", "seed", "color", "mortar", "rows",
                                      "columns", "mortarWidth", "variation"});
    const int width = params.width(128);
    const int height = params.height(128);
    const std::uint32_t seed = seedOf(params);
    const Color brick = params.color("color", Color{0.6f, 0.28f, 0.2f, 1.0f});
    const Color mortar = params.color("mortar", Color{0.76f, 0.74f, 0.7f, 1.0f});
    const int rows = evenRows(params, 8);
    const int columns = params.integer("columns", 4, 1, 64);
    const float mortarWidth = params.number("mortarWidth", 0.12f, 0.0f, 0.5f);
    const float variation = params.number("variation", 0.12f, 0.0f, 1.0f);

    const ValueNoise grain(seed);
    auto texture = std::make_shared<Texture>(width, height, RenderTextureFormat::ARGB32, true);
    // Mortar width in brick-width units: the same thickness in texels both ways when the
    // texture is square and a brick is twice as wide as high.
    const float brickAspect =
        (static_cast<float>(width) / columns) / (static_cast<float>(height) / rows);
    // At the defaults a brick is 32 by 16 texels, so the aspect is 2 and the share drops from 0.12
    // to 0.06: 1.92 texels of mortar both ways.
    const float verticalMortar = mortarWidth / std::max(brickAspect, 0.01f);
    for (int y = 0; y < height; ++y) {
        const float rowPos = centreV(y, height) * static_cast<float>(rows);
        const int row = static_cast<int>(std::floor(rowPos));
        const float inRow = rowPos - static_cast<float>(row);
        // Every other row moves by half a brick. With an even number of rows the last is shifted
        // and the first is not, so the bond continues where the texture repeats.
        const float shift = (row % 2 == 0) ? 0.0f : 0.5f;
        for (int x = 0; x < width; ++x) {
            const float u = centreU(x, width);
            const float colPos = u * static_cast<float>(columns) + shift;
            // In a shifted row of 4 columns, positions past 4.0 wrap to column 0, so the half
            // bricks at the left and right edges share one tint.
            const int column = wrap(static_cast<int>(std::floor(colPos)), columns);
            const float inCol = fract(colPos);

            // Distance to the nearest joint, in share of the brick's own size.
            const float toHorizontal = std::min(inRow, 1.0f - inRow);
            const float toVertical = std::min(inCol, 1.0f - inCol);
            // Half the width is tested because the bricks on either side of a joint each give up
            // half.
            const bool isMortar =
                toHorizontal < mortarWidth * 0.5f || toVertical < verticalMortar * 0.5f;
            const float fine = grain.fractal(u * 32.0f, centreV(y, height) * 32.0f, 32, 2);
            if (isMortar) {
                put(*texture, x, y, shade(mortar, 0.9f + 0.2f * fine));
                continue;
            }
            // The last argument separates the two draws for a brick. At a variation of 0.12, tint
            // scales brightness by 0.88 to 1.12, while warm moves red and blue in opposite
            // directions by up to 4.2 percent.
            const float tint = random01(seed, column, row, 1) * 2.0f - 1.0f;
            const float warm = random01(seed, column, row, 2) * 2.0f - 1.0f;
            Color c = shade(brick, 1.0f + tint * variation);
            c.r *= 1.0f + warm * variation * 0.35f;
            c.b *= 1.0f - warm * variation * 0.35f;
            // Grain and a slight darkening towards the joints give the bricks some depth.
            const float edge = smoothstep(0.0f, 0.18f, std::min(toHorizontal, toVertical * 0.5f));
            // edge rises from 0 at a joint to 1 at a distance of 0.18, so the first factor runs
            // from 0.82 to 1.
            c = shade(c, (0.82f + 0.18f * edge) * (0.86f + 0.28f * fine));
            put(*texture, x, y, withAlpha(c, brick.a));
        }
    }
    texture->markAllChanged();
    return texture;
}

}  // namespace app::textures
