/*
 * Binds the four tints to the key names under which field data refers to them.
 */
#include "engine/ui/ButtonColors.h"

namespace engine {

void ButtonColors::describeFields(FieldList<ButtonColors>& fields) {
    fields.field("normalColor", &ButtonColors::normalColor)
        .field("highlightedColor", &ButtonColors::highlightedColor)
        .field("pressedColor", &ButtonColors::pressedColor)
        .field("disabledColor", &ButtonColors::disabledColor);
}

}  // namespace engine
