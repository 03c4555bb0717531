/*
 * Samples up to three optional curves onto a vector, component by component.
 */
#include "engine/anim/AxisCurves.h"

#include <algorithm>

namespace engine {

void AxisCurves::describeFields(FieldList<AxisCurves>& fields) {
    fields.field("x", &AxisCurves::x).field("y", &AxisCurves::y).field("z", &AxisCurves::z);
}

// A curve that is present but has no keys still counts as animated and writes 0.
Vec3 AxisCurves::sample(const Vec3& current, float time) const {
    Vec3 out = current;
    if (x)
        out.x = x->evaluate(time);
    if (y)
        out.y = y->evaluate(time);
    if (z)
        out.z = z->evaluate(time);
    return out;
}

float AxisCurves::endTime() const {
    // Starting from 0 means keys at negative times never give a negative end.
    float end = 0.0f;
    for (const auto* curve : {&x, &y, &z}) {
        if (*curve && !(*curve)->empty())
            end = std::max(end, (*curve)->endTime());
    }
    return end;
}

}  // namespace engine
