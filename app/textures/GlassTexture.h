#pragma once

#include <memory>

#include "engine/reflect/Json.h"
#include "engine/render/Texture.h"

namespace app::textures {

// A window pane: a light tint, brighter towards the top where it mirrors the sky, and soft
// diagonal streaks of reflected light. One pane per texture (it does not tile).
//   "glass"  width, height (128), seed (0), color (light blue tint, alpha 0.55),
//            reflection (colour of the streaks, white), streaks (2, 0..8),
//            angle (degrees from vertical, 35, -80..80)
class GlassTexture {
  public:
    static std::shared_ptr<engine::Texture> generate(const engine::Json& params);
};

}  // namespace app::textures
