#pragma once

#include <vector>

#include "engine/render/UvRect.h"

namespace engine {

// Lays out square regions of the texture square, one per part, that do not overlap, so that
// every texel belongs to one part. Each part's side is proportional to its weight (use the
// square root of the part's surface area for an even texel density), as large as a simple
// shelf packing allows. Each region is inset by a gutter so filtering and brushes do not
// bleed from one part into the next.
class UvAtlas {
  public:
    static constexpr float kDefaultGutter = 0.004f;

    // One region per weight, in the same order. Weights below 5% of the largest are raised
    // to that, so a tiny part still gets a usable region; all-zero weights count as equal.
    static std::vector<UvRect> pack(const std::vector<float>& weights,
                                    float gutter = kDefaultGutter);
};

}  // namespace engine
