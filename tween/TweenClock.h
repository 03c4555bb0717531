#pragma once

namespace tween {

// The time a tween runs on.
enum class TweenClock {
    GameTime,  // scaled time: stands still while the game is paused (time scale 0)
    RealTime   // unscaled time: runs at any time scale
};

}  // namespace tween
