#pragma once

#include "engine/ui/Rect.h"

namespace app::window {

// Where the parts of the share panel go on a screen of a given size (pixels, origin
// bottom-left): a panel in the middle, its title, subject, text and file names from the top
// of `content` down, and the row of buttons (Copy, Open folder, Close) along its bottom.
// Drawing and clicks use the same layout.
struct SharePanelLayout {
    engine::Rect panel;
    engine::Rect content;
    engine::Rect copyButton;
    engine::Rect openFolderButton;
    engine::Rect closeButton;
    float cornerRadius = 0.0f;
    float lineGap = 0.0f;
    int titlePixels = 0;
    int bodyPixels = 0;
    int buttonPixels = 0;

    static SharePanelLayout forScreen(int width, int height);
};

}  // namespace app::window
