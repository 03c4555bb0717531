#pragma once

#include "engine/math/Math.h"

namespace app::window {

// Where the sun's shadow map lies: a square of 2 × kHalfSide metres seen from the sun,
// centred on the camera's position snapped to a grid of kStep metres (in the sun's view), so
// the map stays put while the camera turns and walks about, and is placed afresh (and drawn
// again) only when the camera crosses into another cell of the grid. The camera is never more
// than half a step from the centre, so the shadows reach at least kHalfSide − kStep / 2
// metres in every direction around it.
class SunShadowPlacement {
  public:
    static constexpr float kHalfSide = 30.0f;
    static constexpr float kStep = 7.5f;
    // Casters up to this far towards the sun beyond the square's own depth still shade it.
    static constexpr float kCasterReach = 60.0f;

    // World to the map's clip space (x, y and depth in [-1, 1]).
    engine::Mat4 viewProj{1.0f};
    // The cell's centre in the sun's view, which identifies the placement.
    engine::Vec3 cell{0.0f};
    float texelMetres = 0.0f;

    // The placement for a sun shining towards −`towardsSun` and a camera at `eye`, for a map
    // of `size` texels square.
    static SunShadowPlacement around(const engine::Vec3& towardsSun, const engine::Vec3& eye,
                                     int size);
};

}  // namespace app::window
