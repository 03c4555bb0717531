#pragma once

#include <string_view>

#include "engine/services/RenderTextureFormat.h"

// Process-wide constants of the game, resolved once: layer indices from the project's layer
// table, the dirt shader names and the texture format of the paint textures.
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

    // Forgets the chosen format so a test can ask another device.
    static void ForgetChosenFormat() { rtFormat = kFormatNotChosen; }

  private:
    // R16 is never a result of the choice, so it marks "not chosen yet".
    static constexpr engine::RenderTextureFormat kFormatNotChosen =
        engine::RenderTextureFormat::R16;
    static inline engine::RenderTextureFormat rtFormat = kFormatNotChosen;
};
