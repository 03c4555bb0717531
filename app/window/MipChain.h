#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace app::window {

// The mip levels of a texture, kept in memory so that after a brush stroke only the texels
// under it are remade and sent to the GPU, rather than the whole chain (the dearest part of
// a paint stroke's upload when the graphics driver regenerates every level).
//
// Level k + 1 is max(1, side / 2) on each side of level k, down to 1 x 1, as OpenGL sizes
// them. Each of its texels is the rounded average of the 2 x 2 block of level k it covers
// (TexelShrinker::halve, the dirt counter's halving); a side that is already 1 is not paired,
// and an odd side's last column or row is left out. update() remakes exactly the texels
// build() would give for the changed region: a texel depends only on the block it covers.
class MipChain {
  public:
    using Region = engine::Texture::Region;
    struct Level {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> texels;  // RGBA 8, row by row from the bottom
    };

    // Makes every level below the first from the texture's texels.
    void build(const engine::Texture& texture);
    // Remakes the texels of every level that lie under `changed` (a region of the first
    // level, the texture itself). Returns the region remade on each level below the first
    // (index 0 is level 1), empty ones when nothing changed. The chain must have been built
    // for a texture of this size.
    const std::vector<Region>& update(const engine::Texture& texture, Region changed);

    // Frees the levels (built() is false until the next build()).
    void release();
    bool built() const { return !levels_.empty(); }

    // The levels below the first: index 0 is level 1.
    const std::vector<Level>& levels() const { return levels_; }
    // The regions the last update() remade, as it returned them; after build(), empty ones.
    const std::vector<Region>& updated() const { return updated_; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Level> levels_;
    std::vector<Region> updated_;
};

}  // namespace app::window
