#pragma once

#include <memory>

#include "engine/reflect/Json.h"
#include "engine/render/Texture.h"

namespace app::textures {

// A lawn seen from above: patches of lighter and darker green and many short blades, each a
// little stroke of its own shade. Tiles seamlessly.
//   "grass"  width, height (128), seed (0), color (mid green), dry (yellowish green of the
//            light patches), blades (per 1000 texels, 60, 0..1000)
class GrassTexture {
  public:
    static std::shared_ptr<engine::Texture> generate(const engine::Json& params);
};

}  // namespace app::textures
