#pragma once

#include <string>

#include "engine/ui/GuiStyle.h"
#include "engine/ui/Rect.h"

namespace engine {

// One immediate-mode label of the current frame. Its rect is in GUI space: screen pixels from
// the top-left corner, +Y down (so (0, 0, width, h) is a strip along the top of the screen).
struct GuiLabel {
    Rect rect;
    std::string text;  // UTF-8
    GuiStyle style;

    // The rect in screen space (origin bottom-left, +Y up) for a screen of that height.
    Rect screenRect(int screenHeight) const {
        return {rect.x, static_cast<float>(screenHeight) - rect.y - rect.height, rect.width,
                rect.height};
    }
};

}  // namespace engine
