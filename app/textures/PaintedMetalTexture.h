#pragma once

#include <memory>

#include "engine/reflect/Json.h"
#include "engine/render/Texture.h"

namespace app::textures {

// Painted sheet metal: an even base colour with a faint orange-peel ripple, fine light
// scratches where the paint is worn through to the metal, and a few scuffed patches.
// Tiles seamlessly.
//   "paint"  width, height (128), seed (0), color (white), metal (bare-metal grey),
//            scratches (24, 0..512), wear (share of scuffed surface, 0.15, 0..1)
class PaintedMetalTexture {
  public:
    static std::shared_ptr<engine::Texture> generate(const engine::Json& params);
};

}  // namespace app::textures
