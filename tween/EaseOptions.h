#pragma once

namespace tween {

// The shape settings of the easing kinds that have one; the others ignore them.
struct EaseOptions {
    // Back: how far past the ends the value swings (the classic 10 % overshoot).
    float overshoot = 1.70158f;
    // Elastic: height of the swings as a multiple of the change; values below 1 read as 1.
    float amplitude = 1.0f;
    // Elastic: length of one swing as a share of the tween; 0 or less picks the usual one
    // (0.3, or 0.45 for in-out).
    float period = 0.0f;
    // Flash: how many passes between the ends (at least 1). With an odd number the tween ends
    // at its end value, with an even number back at its start value.
    int flashes = 3;
};

}  // namespace tween
