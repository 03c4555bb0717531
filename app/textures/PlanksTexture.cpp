/*
 * Computes each texel on its own in one pass, with no drawing over earlier results. The position
 * is first turned into a place along and across the boards, so the direction setting merely swaps
 * the axes and the rest of the code is shared. The colour is then built in order: board tint,
 * grain and rings, darkening near the seam, and last the seam colour, which replaces all the
 * shading before it.
 */
#include "app/textures/PlanksTexture.h"

#include <algorithm>
#include <cmath>

#include "app/textures/StretchedNoise.h"
#include "engine/render/TextureParams.h"
#include "engine/render/ValueNoise.h"
#include "engine/render/textures/TexelOps.h"

namespace app::textures {

using namespace engine;
using namespace engine::textures;

std::shared_ptr<Texture> PlanksTexture::generate(const Json& json) {
    const TextureParams params(json, {"width", "height", "seed", "color", "seam", "planks",
                                      "seamWidth", "variation", "direction"});
    const int width = params.width(128);
    const int height = params.height(128);
    const std::uint32_t seed = seedOf(params);
    const Color wood = params.color("color", Color{0.56f, 0.38f, 0.22f, 1.0f});
    const Color seam = params.color("seam", Color{0.2f, 0.13f, 0.08f, 1.0f});
    const int planks = params.integer("planks", 6, 1, 64);
    const float seamWidth = params.number("seamWidth", 0.06f, 0.0f, 0.5f);
    const float variation = params.number("variation", 0.15f, 0.0f, 1.0f);
    // The choice comes back as an index into the list, so the order of the names matters: 0 is
    // horizontal, 1 is vertical.
    const bool vertical = choice(params, "direction", {"horizontal", "vertical"}, 0) == 1;

    // The grain takes a separate repeat for each axis, 4 along and 64 across; these must match the
    // factors on its coordinates for the edges to meet.
    const StretchedNoise grain(seed);
    const ValueNoise rings(seed ^ 0x5bd1e995u);
    auto texture = std::make_shared<Texture>(width, height, RenderTextureFormat::ARGB32, true);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // along: the board's length; across: from board to board. Both in [0, 1).
            const float along = vertical ? centreV(y, height) : centreU(x, width);
            const float across = vertical ? centreU(x, width) : centreV(y, height);
            // With 6 planks, across = 0.3 gives 1.8: board 1, 0.8 of the way over it, and 0.2 from
            // the nearest seam.
            const float boardPos = across * static_cast<float>(planks);
            const int board = static_cast<int>(std::floor(boardPos));
            const float inBoard = boardPos - static_cast<float>(board);
            const float toSeam = std::min(inBoard, 1.0f - inBoard);

            // Keyed by the board number alone, so a whole board shares one tint between -1 and 1.
            const float tint = random01(seed, board, 0, 3) * 2.0f - 1.0f;
            Color c = shade(wood, 1.0f + tint * variation);
            // Long streaks: noise stretched along the board (few cells along, many across).
            const float streak = grain.fractal(along * 4.0f, across * 64.0f, 4, 64, 3);
            // Growth rings: bands across the board, warped by slow noise so they meander.
            const float warp = rings.fractal(along * 3.0f, across * 3.0f, 3, 2);
            // Unwarped, this makes five bright bands per board. The warp moves them along: a noise
            // change of 0.1 shifts the bands by 0.6 of a period.
            const float band = 0.5f + 0.5f * std::sin((inBoard * 5.0f + warp * 6.0f) * 6.2832f);
            c = shade(c, 0.78f + 0.22f * streak + 0.1f * band);
            // A dark edge beside each seam, then the seam itself.
            c = shade(c, 0.75f + 0.25f * smoothstep(0.0f, seamWidth * 1.5f + 0.02f, toSeam));
            // Each of the two boards at a seam gives up half its width: at 0.06 that is 0.03 on
            // either side. At 0 no texel passes this test, but the dark edge remains, because the
            // 0.02 added above keeps its ramp from shrinking to nothing.
            if (toSeam < seamWidth * 0.5f)
                c = seam;
            // The seam is written with the wood's alpha too, so an alpha given in the seam colour
            // has no effect.
            put(*texture, x, y, withAlpha(c, wood.a));
        }
    }
    texture->markAllChanged();
    return texture;
}

}  // namespace app::textures
