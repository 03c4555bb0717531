/*
 * Advances the scaled and real clocks once per frame and banks scaled time, which is then paid out
 * as whole fixed steps.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
// Tolerance for accumulated rounding so that 0.02 s steps fall due exactly on time.
constexpr double kFixedEpsilon = 1e-9;
}  // namespace

void Time::setFixedDeltaTime(double seconds) {
    fixedDeltaTime_ = std::max(seconds, 0.0001);
}

void Time::setMaximumDeltaTime(double seconds) {
    maximumDeltaTime_ = std::max(seconds, 0.0001);
}

void Time::beginFrame(double unscaledSeconds) {
    unscaledSeconds = std::max(unscaledSeconds, 0.0);
    ++frameCount_;
    unscaledDeltaTime_ = unscaledSeconds;
    unscaledTime_ += unscaledSeconds;
    // The cap applies before the scale: with the defaults, a 0.5 s frame adds 1/3 s of game time.
    deltaTime_ = std::min(unscaledSeconds, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;
    fixedAccumulator_ += deltaTime_;
}

int Time::takeDueFixedSteps() {
    int steps = 0;
    // From 1/3 s banked, steps of 0.02 s give 16, and about 0.0133 s carries over.
    while (fixedAccumulator_ + kFixedEpsilon >= fixedDeltaTime_) {
        fixedAccumulator_ -= fixedDeltaTime_;
        ++steps;
    }
    if (fixedAccumulator_ < 0.0)
        fixedAccumulator_ = 0.0;
    return steps;
}

void Time::beginFixedStep() {
    inFixedStep_ = true;
    fixedTime_ += fixedDeltaTime_;
}

}  // namespace engine
