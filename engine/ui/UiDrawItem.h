#pragma once

#include <array>

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine {

class Graphic;

// One graphic to draw, as UiDrawList gives them. The graphic pointer is borrowed for the
// current frame; it is an Image or a Text (dynamic_cast to tell).
struct UiDrawItem {
    const Graphic* graphic = nullptr;
    // Screen pixels (origin bottom-left): bottom-left, top-left, top-right, bottom-right of the
    // graphic's rect, turned and scaled as its hierarchy says.
    std::array<Vec2, 4> screenCorners{};
    float scaleFactor = 1.0f;  // pixels per canvas unit (font sizes are in canvas units)
    Color color;               // the graphic's colour times its button's tint
    int sortingOrder = 0;
};

}  // namespace engine
