#pragma once

#include "engine/ui/Rect.h"

namespace app::window {

// Where the parts of the rewarded-video overlay go on a screen of a given size (pixels, origin
// bottom-left): the close control in the top right corner, the network's label in the top
// left, the countdown in the middle. Drawing and clicks use the same layout.
struct AdOverlayLayout {
    engine::Rect screen;
    engine::Rect closeButton;
    engine::Vec2 labelTopLeft{0.0f, 0.0f};
    engine::Vec2 countdownCenter{0.0f, 0.0f};
    int labelPixels = 0;
    int networkPixels = 0;
    int countdownPixels = 0;
    int captionPixels = 0;

    static AdOverlayLayout forScreen(int width, int height);
};

}  // namespace app::window
