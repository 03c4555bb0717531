#pragma once

#include <memory>

#include "engine/reflect/Json.h"
#include "engine/render/Texture.h"

namespace app::textures {

// Overlapping roof tiles: rows shifted by half a tile, each tile shaded from the shadow under
// the row above to its lit lower edge, thin gaps between the tiles of a row and a tint that
// varies from tile to tile. The lower edge of a row is at the bottom of its band (v grows up
// the roof). Tiles seamlessly.
//   "tiles"  width, height (128), seed (0), color (terracotta), gap (dark), rows (8, even,
//            2..64), columns (tiles per row, 6, 1..64), variation (0.12, 0..1)
class RoofTilesTexture {
  public:
    static std::shared_ptr<engine::Texture> generate(const engine::Json& params);
};

}  // namespace app::textures
