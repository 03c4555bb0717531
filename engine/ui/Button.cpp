/*
 * Gates clicks behind canClick and picks the tint from flags that UiEvents and UiNavigation set as
 * friends.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/FieldList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Button::describe(ComponentTypeBuilder<Button>& t) {
    t.require<RectTransform>()
        .field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("colors", &Button::colors);
}

bool Button::canClick() const {
    return interactable && isLive() && Canvas::allowsInput(object());
}

// Checked at the moment of the click, so a refused click runs no listener and returns false.
bool Button::click() {
    if (!canClick())
        return false;
    onClick.invoke();
    return true;
}

// The order is the priority: a button made non-interactable while pressed shows the disabled
// colour.
Color Button::tint() const {
    if (!colors)
        return Color::white();
    if (!interactable)
        return colors->disabledColor;
    if (pressed_)
        return colors->pressedColor;
    return highlighted_ ? colors->highlightedColor : colors->normalColor;
}

RectTransform* Button::rectTransform() const {
    return getComponent<RectTransform>();
}

}  // namespace engine
