#pragma once

#include <memory>

#include "engine/reflect/Json.h"
#include "engine/render/Texture.h"

namespace app::textures {

// Poured concrete: a blotchy grey, dark and light speckle of the aggregate, and a few thin
// hairline cracks. Tiles seamlessly (cracks that leave one edge come back at the other).
//   "concrete"  width, height (128), seed (0), color (mid grey), speckle (0.35, 0..1),
//               cracks (3, 0..32), crackColor (dark grey)
class ConcreteTexture {
  public:
    static std::shared_ptr<engine::Texture> generate(const engine::Json& params);
};

}  // namespace app::textures
