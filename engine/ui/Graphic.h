#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class RectTransform;

// Something a canvas draws in its object's rect: an Image or a Text. Only graphics that are
// live, under switched-on canvases, are drawn or hit by the pointer.
class Graphic : public Component {
    KORVANE_COMPONENT(Graphic)

    Color color = Color::white();
    // Whether the pointer hits it. A hit graphic stops the pointer reaching anything below
    // it; a hit on a button's own graphic or on one inside a button goes to that button.
    bool raycastTarget = true;

    // Whether drawing it would show anything, wherever it is (a fully transparent colour, an
    // empty fill or an empty text shows nothing).
    virtual bool hasVisibleContent() const = 0;

    RectTransform* rectTransform() const;

    // Declares the fields every graphic has; each concrete graphic's describe() calls it.
    template <class Builder>
    static void describeBase(Builder& t);
};

}  // namespace engine

#include "engine/ui/RectTransform.h"

namespace engine {

template <class Builder>
void Graphic::describeBase(Builder& t) {
    t.template require<RectTransform>()
        .field("color", &Graphic::color)
        .field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
