#pragma once

#include "engine/math/Math.h"

namespace engine {

// An axis-aligned rectangle: corner (x, y) and size. In canvas and screen space the corner is
// the bottom-left one (+Y up); GUI labels use the top-left one (+Y down), see GuiLabel.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect fromMinMax(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges count as inside, so a point on the border of two touching rects is in both.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }

    Rect scaled(float factor) const {
        return {x * factor, y * factor, width * factor, height * factor};
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
