/*
 * Moves points between an element's own space, canvas units and screen pixels. Corners go forward
 * through the linear map, the offset and then the scale factor. Hit tests run those steps
 * backwards, so a rotated element is tested against its real shape, not its bounds.
 */
#include "engine/ui/RectSpace.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::optional<Vec2> RectSpace::toLocal(Vec2 canvasPoint) const {
    const float det = glm::determinant(linear);
    // A NaN determinant would slip past the size comparison, hence the separate finite test.
    if (!std::isfinite(det) || std::abs(det) < 1e-12f)
        return std::nullopt;
    return glm::inverse(linear) * (canvasPoint - offset);
}

std::array<Vec2, 4> RectSpace::canvasCorners() const {
    return {toCanvas({local.xMin(), local.yMin()}), toCanvas({local.xMin(), local.yMax()}),
            toCanvas({local.xMax(), local.yMax()}), toCanvas({local.xMax(), local.yMin()})};
}

std::array<Vec2, 4> RectSpace::screenCorners() const {
    auto corners = canvasCorners();
    for (Vec2& c : corners)
        c *= scaleFactor;
    return corners;
}

Rect RectSpace::canvasBounds() const {
    const auto corners = canvasCorners();
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    for (const Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect::fromMinMax(lo, hi);
}

bool RectSpace::containsScreenPoint(Vec2 screenPoint) const {
    // Written as a negation so that a NaN factor is refused too.
    if (!(scaleFactor > 0.0f))
        return false;
    const auto p = toLocal(screenPoint / scaleFactor);
    return p && local.contains(*p);
}

}  // namespace engine
