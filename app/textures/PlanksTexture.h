#pragma once

#include <memory>

#include "engine/reflect/Json.h"
#include "engine/render/Texture.h"

namespace app::textures {

// Wooden boards side by side: dark seams between them, a grain that runs along each board
// with the odd knot, and a tint that varies from board to board. Tiles seamlessly.
//   "planks"  width, height (128), seed (0), color (warm brown), seam (dark brown),
//             planks (boards across the texture, 6, 1..64), seamWidth (share of a board,
//             0.06, 0..0.5), variation (board-to-board tint, 0.15, 0..1),
//             direction ("horizontal": boards run along u; or "vertical")
class PlanksTexture {
  public:
    static std::shared_ptr<engine::Texture> generate(const engine::Json& params);
};

}  // namespace app::textures
