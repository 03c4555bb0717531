#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine {

enum class TouchShape {
    Circle,       // filled disc of `halfSize.x`
    Ring,         // circle outline of `halfSize.x`, `thickness` wide
    RoundedRect,  // `halfSize` across and up, corners of `cornerRadius`
};

// A small picture drawn over a control's shape, inside its `halfSize`.
enum class TouchGlyph { None, Spray, Rotate, Nozzle, Preview };

// One thing the window draws for the touch controls, after the UI, in list order. Screen
// pixels, origin bottom-left.
struct TouchDrawItem {
    TouchShape shape = TouchShape::Circle;
    Vec2 center{0.0f, 0.0f};
    Vec2 halfSize{0.0f, 0.0f};
    float cornerRadius = 0.0f;
    float thickness = 0.0f;
    Color color;
    TouchGlyph glyph = TouchGlyph::None;
    Color glyphColor;
    std::string label;  // what the control does ("Spray", "Stick", ...)
    bool pressed = false;
};

}  // namespace engine
