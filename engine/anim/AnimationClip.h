#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/ClipBinding.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/FieldList.h"

namespace engine {

class Transform;

// What a clip does when its time passes its length.
enum class ClipWrapMode {
    Once,         // poses the last frame and stops
    Loop,         // starts over
    PingPong,     // runs backwards to the start, then forwards again
    ClampForever  // keeps playing on the last frame until stopped
};

// A named, timed set of transform curves for LegacyAnimation:
//   {"name": "Open", "length": 0.5, "wrapMode": "Once",
//    "curves": [{"path": "Lid", "rotation": {"x": {"easeInOut": [0, 0, 0.5, -80]}}}]}
struct AnimationClip {
    std::string name;
    // Seconds; 0 or less means "until the last key of the curves".
    float length = 0.0f;
    ClipWrapMode wrapMode = ClipWrapMode::Once;
    std::vector<ClipBinding> curves;

    static void describeFields(FieldList<AnimationClip>& fields);

    // The length in effect (see `length`).
    float duration() const;
    // Clip time for `elapsed` seconds of playing, as the wrap mode says (Once and
    // ClampForever clamp to the duration).
    float wrappedTime(double elapsed) const;
    // Poses `root` and the descendants its bindings name at `time` seconds of clip time.
    // Bindings whose path names nothing are skipped.
    void sample(Transform& root, float time) const;
    // The paths of bindings that name no descendant of `root`, for warnings.
    std::vector<std::string> missingPaths(const Transform& root) const;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::ClipWrapMode> {
    static constexpr std::array<std::pair<engine::ClipWrapMode, std::string_view>, 4> values{{
        {engine::ClipWrapMode::Once, "Once"},
        {engine::ClipWrapMode::Loop, "Loop"},
        {engine::ClipWrapMode::PingPong, "PingPong"},
        {engine::ClipWrapMode::ClampForever, "ClampForever"},
    }};
};
