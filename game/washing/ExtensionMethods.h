#pragma once

namespace game {

// Conversions between fractions (0..1) and percentages (0..100).
class ExtensionMethods {
  public:
    static float ToPercentage(float v) { return v * 100.0f; }
    static float ToRatio(float v) { return v / 100.0f; }
};

}  // namespace game
