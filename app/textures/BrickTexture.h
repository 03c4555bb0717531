#pragma once

#include <memory>

#include "engine/reflect/Json.h"
#include "engine/render/Texture.h"

namespace app::textures {

// A running-bond brick wall: rows of bricks, each row shifted by half a brick, mortar lines
// between them, a tint that varies from brick to brick and a fine grain. Tiles seamlessly.
//   "brick"  width, height (128), seed (0), color (brick red), mortar (light grey),
//            rows (8, even, 2..64), columns (bricks per row, 4, 1..64),
//            mortarWidth (share of a brick's height, 0.12, 0..0.5),
//            variation (brick-to-brick tint, 0.12, 0..1)
// A horizontal mortar line is centred on every row boundary, texel row 0 included.
class BrickTexture {
  public:
    static std::shared_ptr<engine::Texture> generate(const engine::Json& params);
};

}  // namespace app::textures
