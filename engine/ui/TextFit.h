#pragma once

#include <functional>

namespace engine {

// The size a text is drawn at when a larger text is asked for (an accessibility setting):
// the base size times the scale, or, where the text laid out at that size would be taller
// than its rect, the largest size between the base and that which still fits. The base size
// is kept when even it does not fit (as it was drawn before).
class TextFit {
  public:
    // `heightAt(pixels)`: the height of the text laid out (wrapped to its rect) at that size.
    static int pixelSize(int basePixels, float scale, float rectHeight,
                         const std::function<int(int)>& heightAt);
};

}  // namespace engine
