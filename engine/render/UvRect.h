#pragma once

#include "engine/math/Math.h"

namespace engine {

// An axis-aligned region of the texture square, [min, max] in UV units.
struct UvRect {
    Vec2 min{0.0f};
    Vec2 max{1.0f};

    Vec2 size() const { return max - min; }
    // The point at fractions t (0..1 on each axis) across the region.
    Vec2 at(Vec2 t) const { return min + t * (max - min); }
    bool overlaps(const UvRect& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y &&
               other.min.y < max.y;
    }
};

}  // namespace engine
