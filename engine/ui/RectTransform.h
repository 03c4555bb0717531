#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectSpace.h"

namespace engine {

class Canvas;

// The layout of a UI object inside its parent's rect, beside the object's Transform. The
// Transform's rotation (seen from the front, around the pivot) and its x/y scale still apply
// to the element and its children; its position does not: UI objects are placed by the fields
// below.
//
// The anchors are points of the parent's rect as fractions (0..1) of its size. With both
// anchors equal the element keeps its size (sizeDelta) and anchoredPosition moves its pivot
// from the anchor point; with anchors apart (stretching) its size is the distance between the
// anchor points plus sizeDelta, so sizeDelta (0, 0) fills the anchored region exactly. The
// pivot is the fraction of the element's own rect that sits at the anchored point, and the
// point it rotates and scales around.
//
// Each rect is computed through the parent RectTransforms up to the root canvas, whose rect is
// the whole screen in canvas units. Objects in between without a RectTransform pass their
// parent's rect through. A RectTransform outside any canvas is laid out inside the screen in
// pixels.
class RectTransform : public Component {
    KORVANE_COMPONENT(RectTransform)

    static void describe(ComponentTypeBuilder<RectTransform>& t);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // The rect in the element's own space, origin at the pivot, in canvas units.
    Rect localRect() const;
    // The rect in canvas space (origin bottom-left of the screen, canvas units). When the
    // element or an ancestor is rotated, the bounds of the turned rect.
    Rect rect() const;
    // rect() in screen pixels (origin bottom-left).
    Rect screenRect() const;
    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> screenCorners() const;
    bool containsScreenPoint(Vec2 screenPoint) const;
    // The element's own space and its map to the canvas.
    RectSpace space() const;
    // The space of this element placed inside a parent's space.
    RectSpace placedIn(const RectSpace& parent) const;

    // The pivot in the parent's space (origin at the parent's pivot).
    Vec2 localPosition() const;
    // Moves the element (through anchoredPosition) so its pivot is there.
    void setLocalPosition(Vec2 position);
    // The pivot in screen pixels.
    Vec2 position() const;
    // Moves the element (through anchoredPosition) so its pivot is at the screen point. Refused
    // with a warning when the parent is scaled to nothing.
    bool setPosition(Vec2 screenPoint);

    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Stretches the element over its parent's whole rect.
    void fillParent();

    // The root canvas space for an object: the screen in canvas units of its root canvas, or
    // in pixels without one.
    static RectSpace rootSpace(const SceneObject& object);
    // The space the object's children are laid out in (its own when it has a RectTransform).
    static RectSpace spaceOf(const SceneObject& object);

  private:
    // Pivot position in the parent's space, own size.
    void placement(const Rect& parentRect, Vec2& pivotPosition, Vec2& size) const;
};

}  // namespace engine
