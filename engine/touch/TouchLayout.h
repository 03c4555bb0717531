#pragma once

#include "engine/math/Math.h"

namespace engine {

// A round control's place on screen, in pixels (origin bottom-left).
struct TouchCircle {
    Vec2 center{0.0f, 0.0f};
    float radius = 0.0f;
};

// Where the touch controls sit on a screen of a given size. Every size is a share of the
// screen's shorter side, so the controls keep their size under the thumb on any screen shape
// and resolution. The move stick rests at the bottom left and works anywhere in the left
// zone; the action buttons sit at the right, above the bottom row the gameplay UI keeps for
// its nozzle buttons; the rest of the right side is the look area. The left-handed layout is
// the same mirrored: the stick at the bottom right, its zone the right 40 %, the buttons at
// the left.
struct TouchLayout {
    // Shares of the shorter side.
    static constexpr float kStickRadius = 0.13f;
    static constexpr float kKnobRadius = 0.055f;
    static constexpr float kSprayRadius = 0.10f;
    static constexpr float kSmallRadius = 0.06f;
    // The share of the screen's width, from the left edge, where fingers take the stick.
    static constexpr float kStickZoneWidth = 0.4f;

    static TouchLayout forScreen(int width, int height, bool leftHanded = false);

    int width = 0;
    int height = 0;
    float shorterSide = 0.0f;
    bool leftHanded = false;
    float stickZoneRight = 0.0f;  // x of the stick zone's inner edge (its left one, left-handed)
    TouchCircle stickRest;        // where the stick is drawn while no finger holds it
    float knobRadius = 0.0f;
    TouchCircle spray;
    TouchCircle rotate;
    TouchCircle nozzle;
    TouchCircle preview;

    bool inStickZone(Vec2 point) const {
        return leftHanded ? point.x > stickZoneRight : point.x < stickZoneRight;
    }
};

}  // namespace engine
