/*
 * Turns the shown UI elements into flat draw items, copying corners, scale and order from the
 * element and the colour from the graphic. UiHierarchy has already sorted the elements, so
 * appending keeps the drawing order.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiHierarchy.h"

namespace engine {

namespace {

// Multiplies each channel, alpha included: an alpha of 0.5 under a tint alpha of 0.5 draws at
// 0.25.
Color times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

std::vector<UiDrawItem> UiDrawList::build(Runtime& runtime) {
    std::vector<UiDrawItem> items;
    for (const UiElement& element : UiHierarchy::collect(runtime)) {
        const auto* button = element.object->getComponent<Button>();
        // A button that is not live leaves its images in their own colour.
        const bool tinted = button && button->isLive();
        for (const Graphic* g : element.object->getComponents<Graphic>()) {
            if (!g->isLive() || !g->hasVisibleContent())
                continue;
            UiDrawItem item;
            item.graphic = g;
            item.screenCorners = element.space.screenCorners();
            item.scaleFactor = element.space.scaleFactor;
            item.color = g->color;
            // The tint goes to images only; a Text on the same object as the button keeps its own
            // colour.
            if (tinted && dynamic_cast<const Image*>(g))
                item.color = times(g->color, button->tint());
            item.sortingOrder = element.sortingOrder;
            items.push_back(item);
        }
    }
    return items;
}

}  // namespace engine
