/*
 * Tries sizes one pixel at a time from the scaled size down, laying the text out at each, and
 * stops at the first that fits the rect.
 */
#include "engine/ui/TextFit.h"

#include <cmath>

namespace engine {

int TextFit::pixelSize(int basePixels, float scale, float rectHeight,
                       const std::function<int(int)>& heightAt) {
    // Written as a negated test so that a NaN scale also keeps the base size.
    if (!(scale > 1.0f) || basePixels <= 0)
        return basePixels;
    // Rounds to the nearest pixel: base 15 at scale 1.5 gives 22.5, so the search starts at 23 and
    // ends at 16.
    const int largest = static_cast<int>(std::lround(static_cast<float>(basePixels) * scale));
    for (int pixels = largest; pixels > basePixels; --pixels) {
        if (static_cast<float>(heightAt(pixels)) <= rectHeight)
            return pixels;
    }
    return basePixels;
}

}  // namespace engine
