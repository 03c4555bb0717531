#pragma once

#include <optional>

#include "engine/anim/TransformCurves.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneFieldCodecs.h"
#include "engine/reflect/FieldList.h"

namespace engine {

class SceneObject;

// One track of a SequencePlayer: poses its target with transform curves (sequence time in
// seconds) and, when an active window is given, keeps the target active only inside it:
//
//   {"target": "introCamera",
//    "position": {"x": {"linear": [0, -4, 6, 4]}, "z": {"easeInOut": [0, -10, 6, -3]}},
//    "rotation": {"y": {"linear": [0, 30, 6, -10]}},
//    "activeFrom": 0, "activeTo": 6}
//
// The window is [activeFrom, activeTo): a missing activeFrom counts as the start, a missing
// activeTo as never ending. A track whose target is gone does nothing.
struct SequenceTrack : TransformCurves {
    Ref<SceneObject> target;
    std::optional<float> activeFrom;
    std::optional<float> activeTo;

    static void describeFields(FieldList<SequenceTrack>& fields);

    bool hasActiveWindow() const { return activeFrom.has_value() || activeTo.has_value(); }
    bool activeAt(float time) const;
    // Applies the track at `time` seconds of sequence time.
    void evaluate(float time) const;
    // Where the track's content ends: the last key or the end of its active window.
    float endTime() const;
};

}  // namespace engine
