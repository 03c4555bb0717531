/*
 * Computes the overlay's rectangles, anchor points and font sizes from the screen size and the
 * unit given by overlayUnit.
 */
#include "app/window/AdOverlayLayout.h"

#include <algorithm>
#include <cmath>

#include "app/window/OverlayUnit.h"

namespace app::window {

namespace {

int pixels(float size) {
    return static_cast<int>(std::lround(size));
}

}  // namespace

AdOverlayLayout AdOverlayLayout::forScreen(int width, int height) {
    // At least one pixel, so a zero-sized window still gives positive sizes.
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    const float u = overlayUnit(width, height);
    AdOverlayLayout layout;
    layout.screen = {0.0f, 0.0f, w, h};
    // A finger-sized control, never more than a fifth of the smaller side.
    const float side = std::min(72.0f * u, std::min(w, h) * 0.2f);
    const float margin = 24.0f * u;
    // At 1920 × 1080 with u = 1 the side is 72, which puts the button at x 1824, y 984.
    layout.closeButton = {w - margin - side, h - margin - side, side, side};
    layout.labelTopLeft = {margin, h - margin};
    layout.labelPixels = pixels(28.0f * u);
    layout.networkPixels = pixels(20.0f * u);
    layout.countdownCenter = {w * 0.5f, h * 0.5f};
    layout.countdownPixels = pixels(std::min(180.0f * u, h * 0.35f));
    layout.captionPixels = pixels(24.0f * u);
    return layout;
}

}  // namespace app::window
