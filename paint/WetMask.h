#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Math.h"

namespace engine {
class Mesh;
class Texture;
}  // namespace engine

namespace paint {

// Where the water has wetted a washable lately: a small texture over the mesh's UVs whose
// alpha is the wetness (255 soaked, 0 dry). The hit painter wets it where the water lands and
// the renderer dries it back over a few seconds and darkens the surface where it is wet. It is
// look only: nothing counts or saves it, so it never changes how the game plays.
class WetMask {
  public:
    // Sides of the mask: water darkens a spot the size of the brush, so a coarse grid will do.
    static constexpr int kSide = 64;
    // Seconds a soaked texel takes to dry.
    static constexpr float kDryingSeconds = 4.0f;

    // A dry mask.
    static std::shared_ptr<engine::Texture> make();
    // Soaks a round spot of `radius` (in texture coordinates) at `uv`, softly to its rim; a
    // texel keeps the wetter of its own and the spot's. Marks what it changed.
    static void wet(engine::Texture& mask, engine::Vec2 uv, float radius);
    // Dries every texel by `steps` of wetness (out of 255); false when the mask is all dry.
    // Marks what it changed.
    static bool dry(engine::Texture& mask, int steps);
    // Texture coordinates per metre on the triangle of the mesh under `model`: what a radius
    // in metres takes in the mask there. 0 for a triangle without area in UVs or in the world.
    static float uvPerMetre(const engine::Mesh& mesh, const engine::Mat4& model, int triangle);
};

}  // namespace paint
