#pragma once

#include <string_view>

#include "engine/services/RenderTextureFormat.h"

namespace game {

// Constants of the game, resolved once per run: layer indices from the project's layer table,
// the dirt shader names and the texture format of the paint textures. What is resolved is
// kept by the current runtime's game session.
class GameConstants {
  public:
    static int Env_Layer();
    static int Washable_Layer();
    static int Default_Layer();

    static constexpr std::string_view DirtShaderSolid = "Korvane/Legacy/Dirt/Solid";
    static constexpr std::string_view DirtShaderAlpha = "Korvane/Legacy/Dirt/Alpha";

    // The paint-texture format: the first the graphics device supports for render textures
    // among ARGB half, then ARGB 4444, else ARGB 32. Asked once, kept for the whole run.
    static engine::RenderTextureFormat RTFormat();
};

}  // namespace game
