#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Math.h"

namespace paint {

class TexelSurfaceMap;

// The separate patches of dirt left on a shrunk readback of a dirt mask: the texels at or
// above a threshold alpha, grouped into 8-connected islands. Each island gets the surface
// point of its own texels nearest their mean, through the texel-to-surface map of the full
// texture (one shrunk texel stands for a block of full texels), so the point lies on the
// mesh even for a curved or ring-shaped patch.
class DirtIslands {
  public:
    struct Island {
        int texels = 0;            // shrunk texels in the island
        bool hasPoint = false;     // false when no full texel of it lies on the mesh
        engine::Vec3 point{0.0f};  // in the mesh's local space
    };

    // Labels the islands of `rgba` (`width` x `height` texels, alpha the fourth byte):
    // label(x, y) is the island's index, or -1 for a texel below `minimumAlpha`.
    DirtIslands(std::span<const std::uint8_t> rgba, int width, int height, int minimumAlpha);

    int count() const { return static_cast<int>(sizes_.size()); }
    int label(int x, int y) const;
    // Every island with its surface point on `map` (a map of the full texture, whose size is
    // a whole multiple of the readback's).
    std::vector<Island> islands(const TexelSurfaceMap& map) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<int> labels_;
    std::vector<int> sizes_;
};

}  // namespace paint
