#pragma once

#include "engine/anim/AxisCurves.h"
#include "engine/reflect/FieldList.h"

namespace engine {

class Transform;

// Curves that pose one transform: local position (metres), local rotation (Euler degrees,
// applied Z, X, Y like everywhere else) and local scale, each per axis. Properties and axes
// without curves keep their current values. Tracks and clip bindings derive from this and
// declare its fields beside their own with describeCurves().
struct TransformCurves {
    AxisCurves position;
    AxisCurves rotation;
    AxisCurves scale;

    template <class Owner>
    static void describeCurves(FieldList<Owner>& fields) {
        fields.field("position", &TransformCurves::position)
            .field("rotation", &TransformCurves::rotation)
            .field("scale", &TransformCurves::scale);
    }

    bool empty() const { return position.empty() && rotation.empty() && scale.empty(); }
    // Poses `target` at `time` seconds.
    void apply(Transform& target, float time) const;
    // The latest last key of all curves (0 without curves).
    float endTime() const;
};

}  // namespace engine
