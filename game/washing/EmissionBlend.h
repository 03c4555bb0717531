#pragma once

#include <algorithm>

#include "engine/math/Color.h"

namespace game {

// The colour blends of the shine and the remaining-dirt preview.
namespace EmissionBlend {

// The linear blend from `from` to `to` at `t`, clamped to 0..1.
inline engine::Color Lerp(const engine::Color& from, const engine::Color& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

// How far one frame of `deltaTime` moves a blend that takes `duration` seconds; a blend of no
// duration jumps at the first frame that advances time (and stands still while paused).
inline float Step(double deltaTime, float duration) {
    if (duration > 0.0f)
        return static_cast<float>(deltaTime) / duration;
    return deltaTime > 0.0 ? 1.0f : 0.0f;
}

}  // namespace EmissionBlend

}  // namespace game
