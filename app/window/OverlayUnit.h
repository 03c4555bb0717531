#pragma once
// The size unit of the window's own overlays (the ad video, the share panel, the toasts): one
// pixel at 1280 × 720, scaled with the window's smaller side ratio, but never below 0.7 so
// their texts stay readable in a phone-sized window.

#include <algorithm>

namespace app::window {

inline float overlayUnit(int width, int height) {
    const float w = static_cast<float>(std::max(width, 1)) / 1280.0f;
    const float h = static_cast<float>(std::max(height, 1)) / 720.0f;
    return std::max(std::min(w, h), 0.7f);
}

}  // namespace app::window
