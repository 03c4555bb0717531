#pragma once

#include <optional>

#include "engine/anim/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/reflect/FieldList.h"

namespace engine {

// Up to three curves for the x, y and z of one vector property. An axis without a curve is
// left as it is, so a file can animate only the height of something:
//   "position": {"y": {"easeInOut": [0, 0, 2, 1.5]}}
struct AxisCurves {
    std::optional<AnimationCurve> x;
    std::optional<AnimationCurve> y;
    std::optional<AnimationCurve> z;

    static void describeFields(FieldList<AxisCurves>& fields);

    bool empty() const { return !x && !y && !z; }
    // `current` with each animated axis replaced by its curve's value at `time`.
    Vec3 sample(const Vec3& current, float time) const;
    // The latest last key of the axes (0 without curves).
    float endTime() const;
};

}  // namespace engine
