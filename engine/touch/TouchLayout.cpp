/*
 * Computes the right-handed layout from the screen size, then mirrors it when asked. Sizes below 1
 * are raised to 1, so shorterSide can be divided by.
 */
#include "engine/touch/TouchLayout.h"

#include <algorithm>

namespace engine {

TouchLayout TouchLayout::forScreen(int width, int height, bool leftHanded) {
    TouchLayout l;
    l.width = std::max(width, 1);
    l.height = std::max(height, 1);
    const float w = static_cast<float>(l.width);
    const float s = static_cast<float>(std::min(l.width, l.height));
    l.shorterSide = s;
    l.stickZoneRight = w * kStickZoneWidth;
    l.stickRest = {{0.22f * s, 0.24f * s}, kStickRadius * s};
    l.knobRadius = kKnobRadius * s;
    // The spray button under the right thumb, the three smaller ones in an arc around it.
    l.spray = {{w - 0.16f * s, 0.52f * s}, kSprayRadius * s};
    l.rotate = {{w - 0.36f * s, 0.40f * s}, kSmallRadius * s};
    l.nozzle = {{w - 0.34f * s, 0.64f * s}, kSmallRadius * s};
    l.preview = {{w - 0.16f * s, 0.76f * s}, kSmallRadius * s};
    if (leftHanded) {
        l.leftHanded = true;
        // On a screen 1000 wide the zone's edge moves from 400 to 600, and inStickZone then tests
        // for the right of it. Only x is mirrored; radii and heights stay.
        l.stickZoneRight = w - l.stickZoneRight;
        for (TouchCircle* c : {&l.stickRest, &l.spray, &l.rotate, &l.nozzle, &l.preview})
            c->center.x = w - c->center.x;
    }
    return l;
}

}  // namespace engine
