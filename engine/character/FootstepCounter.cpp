/*
 * Turns ground travel into footsteps, carrying the remainder over: at interval 1, travelling 0.9
 * then 0.3 completes one and keeps 0.2.
 */
#include "engine/character/FootstepCounter.h"

#include <cmath>

namespace engine {

bool FootstepCounter::advance(float metres, float interval) {
    if (!(interval > 0.0f) || !std::isfinite(interval) || !(metres > 0.0f) ||
        !std::isfinite(metres))
        return false;
    travelled_ += metres;
    if (travelled_ < interval)
        return false;
    travelled_ = std::fmod(travelled_, interval);
    ++completed_;
    return true;
}

}  // namespace engine
