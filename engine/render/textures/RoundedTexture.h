#pragma once

#include <memory>

#include "engine/reflect/Json.h"
#include "engine/render/Texture.h"

namespace engine::textures {

// A UI sprite: a rounded rectangle filling the texture, with a soft anti-aliased edge and an
// optional border, transparent outside. White by default, so an Image's colour tints it.
//   "rounded"  width (128), height (64), radius (16 texels; more than half the shorter side
//              is taken as half of it), color (white), borderColor (white), borderWidth (0
//              texels), softness (1 texel, the width of the edge's fade)
class RoundedTexture {
  public:
    static std::shared_ptr<Texture> generate(const Json& params);
};

}  // namespace engine::textures
