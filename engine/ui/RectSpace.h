#pragma once

#include <array>
#include <optional>

#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

// Where a UI element is: its rect in its own space (origin at its pivot) and the map from its
// own space to canvas space (canvas units, origin at the bottom-left of the screen). The map
// carries the rotations and scales of the element and of its ancestors, seen from the front.
struct RectSpace {
    Rect local;                // the element's rect in its own space
    glm::mat2 linear{1.0f};    // own space -> canvas space, without the offset
    Vec2 offset{0.0f};         // where the own space's origin lies in canvas space
    float scaleFactor = 1.0f;  // screen pixels per canvas unit

    Vec2 toCanvas(Vec2 local) const { return linear * local + offset; }
    // The point in own space, or nothing when the map is degenerate (a scale of 0).
    std::optional<Vec2> toLocal(Vec2 canvasPoint) const;

    // Corners in canvas space: bottom-left, top-left, top-right, bottom-right of the rect.
    std::array<Vec2, 4> canvasCorners() const;
    std::array<Vec2, 4> screenCorners() const;
    // Axis-aligned bounds of the corners.
    Rect canvasBounds() const;
    Rect screenBounds() const { return canvasBounds().scaled(scaleFactor); }
    bool containsScreenPoint(Vec2 screenPoint) const;
};

}  // namespace engine
