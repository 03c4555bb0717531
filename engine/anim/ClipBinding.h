#pragma once

#include <string>

#include "engine/anim/TransformCurves.h"
#include "engine/reflect/FieldList.h"

namespace engine {

// The curves of an AnimationClip for one transform: the animated object itself (empty path)
// or a descendant named by a '/'-separated path of child names ("Arm/Hand").
//   {"path": "Lid", "rotation": {"x": {"easeInOut": [0, 0, 0.5, -80]}}}
struct ClipBinding : TransformCurves {
    std::string path;

    static void describeFields(FieldList<ClipBinding>& fields);
};

}  // namespace engine
