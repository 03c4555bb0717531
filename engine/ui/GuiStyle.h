#pragma once

#include "engine/math/Color.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// How an immediate-mode label is drawn. The font size is in screen pixels.
struct GuiStyle {
    TextAnchor alignment = TextAnchor::UpperLeft;
    int fontSize = 14;
    Color textColor = Color::white();
    bool bold = false;
};

}  // namespace engine
