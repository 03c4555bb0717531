#pragma once

#include "engine/math/Color.h"
#include "engine/reflect/FieldList.h"

namespace engine {

// The tints a button gives the Image on its own object as it is used:
//   {"normalColor": [1, 1, 1], "highlightedColor": [0.96, 0.96, 0.96],
//    "pressedColor": [0.78, 0.78, 0.78], "disabledColor": [...]}
// highlightedColor is for the button selected by keyboard or controller navigation.
struct ButtonColors {
    Color normalColor = Color::white();
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1.0f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

    static void describeFields(FieldList<ButtonColors>& fields);
};

}  // namespace engine
