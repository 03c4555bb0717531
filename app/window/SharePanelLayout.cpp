/*
 * Works out the rectangles and text sizes of the share panel from the screen size alone, scaling
 * fixed lengths by the one unit that overlayUnit gives. The panel is fitted and centred first,
 * then the button row is measured up from its bottom edge, and the content takes the height left
 * above the row.
 */
#include "app/window/SharePanelLayout.h"

#include <algorithm>
#include <cmath>

#include "app/window/OverlayUnit.h"

namespace app::window {

namespace {

int pixels(float size) {
    return static_cast<int>(std::lround(size));
}

}  // namespace

SharePanelLayout SharePanelLayout::forScreen(int width, int height) {
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    const float u = overlayUnit(width, height);
    SharePanelLayout layout;
    const float margin = 12.0f * u;
    // Shrinks below 760 units only when the screen cannot also hold both margins.
    const float panelWidth = std::min(w - 2.0f * margin, 760.0f * u);
    const float panelHeight = std::min(h - 2.0f * margin, 440.0f * u);
    layout.panel = {(w - panelWidth) * 0.5f, (h - panelHeight) * 0.5f, panelWidth, panelHeight};
    layout.cornerRadius = 18.0f * u;
    layout.lineGap = 10.0f * u;
    layout.titlePixels = pixels(34.0f * u);
    layout.bodyPixels = pixels(22.0f * u);
    layout.buttonPixels = pixels(22.0f * u);

    const float padding = 28.0f * u;
    const float gap = 16.0f * u;
    const float buttonHeight = 58.0f * u;
    const float rowWidth = panelWidth - 2.0f * padding;
    // Three buttons share the row with two gaps: at u = 1 a 760 wide panel leaves 704, and (704 -
    // 32) / 3 gives 224 each.
    const float buttonWidth = (rowWidth - 2.0f * gap) / 3.0f;
    const float rowY = layout.panel.y + padding;
    const float rowX = layout.panel.x + padding;
    layout.copyButton = {rowX, rowY, buttonWidth, buttonHeight};
    layout.openFolderButton = {rowX + buttonWidth + gap, rowY, buttonWidth, buttonHeight};
    layout.closeButton = {rowX + 2.0f * (buttonWidth + gap), rowY, buttonWidth, buttonHeight};
    const float contentBottom = rowY + buttonHeight + gap;
    layout.content = {rowX, contentBottom, rowWidth,
                      layout.panel.yMax() - padding * 0.8f - contentBottom};
    return layout;
}

}  // namespace app::window
