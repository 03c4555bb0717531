#pragma once

#include <memory>

#include "engine/reflect/Json.h"
#include "engine/render/Texture.h"

namespace app::textures {

// A dirt layer for the dirt shaders: colour with alpha (alpha is how much dirt covers the
// surface). Blotchy patches of heavier dirt, streaks where rain ran down from the top, and
// green moss creeping in from one edge, thickest at that edge. Alpha never drops below
// `minAlpha`, so every texel starts out dirty; moss and patches raise it towards 1.
//   "grime"  width, height (128), coverWidth, coverHeight (the grid the cover is worked
//            out on, the texture's size by default), seed (0), color (dirt brown), dark (the
//            colour of the heavy patches and streaks, darker brown), moss (green), alpha
//            (base cover, 0.8, 0..1), minAlpha (0.62, 0..1), patches (0.5, 0..1), streaks
//            (0.5, 0..1), mossAmount (0.5, 0..1), mossSide ("bottom", v = 0; or "top",
//            "left", "right", "none"), mossReach (share of the texture the moss reaches
//            into, 0.35, 0.01..1), scale (noise cells across, 6, 1..64)
// The moss side is the bottom: streaks run down towards it (towards v = 0 without moss).
// The colour is drawn at the texture's full size, its stains ending crisply, with a grit of
// single texels. The cover (alpha, what the dirt counters count) is smooth: it is worked out
// on the cover grid and spread over the texture with the paint texture's bilinear filter
// (paint::MaskResampler), so a texture twice the cover's size gives a dirt mask of that size
// the very cover a mask made from a cover-sized texture would have: a sharper look that
// counts the same.
class GrimeTexture {
  public:
    static std::shared_ptr<engine::Texture> generate(const engine::Json& params);
};

}  // namespace app::textures
