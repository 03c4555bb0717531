#pragma once

#include "tween/Ease.h"
#include "tween/EaseOptions.h"

namespace tween {

// The easing formulas, written once. `t` is normalised time; values outside 0..1 read as the
// nearest end and a value that is not a number as 0.
class EaseFunctions {
  public:
    static float evaluate(Ease kind, float t, const EaseOptions& options = {});

    static float bounceOut(float t);
    static float elasticIn(float t, float amplitude, float period);
    static float elasticOut(float t, float amplitude, float period);
    static float elasticInOut(float t, float amplitude, float period);
    static float flash(Ease kind, float t, int flashes);
};

}  // namespace tween
