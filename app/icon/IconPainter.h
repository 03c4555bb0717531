#pragma once
// Draws the game's icon: a rounded blue tile with a dirty brown slab, the clean swath a water
// jet has cut through it, and a water drop above. Drawn from shapes in code, so every size is
// sharp and the picture needs no asset; each texel is the average of 4 × 4 samples, which
// smooths the edges. Corners outside the rounded tile are fully transparent. The same size
// always gives the same picture.

#include "engine/services/ScreenImage.h"

namespace app::icon {

class IconPainter {
  public:
    static constexpr int kSmallest = 16;
    static constexpr int kLargest = 1024;

    // The icon as RGBA rows from the top down, `size` × `size`; empty for a size outside
    // kSmallest..kLargest.
    static engine::ScreenImage paint(int size);
};

}  // namespace app::icon
