/*
 * Describes what a suspended routine waits for and decides in which pass it may continue. A
 * factory records the kind and its data, arm() fixes the starting point once the routine has
 * suspended, and isDue() is then asked in each pass. Until it is armed, a wait is never due.
 */
#include "engine/routine/RoutineWait.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {

RoutineWait RoutineWait::nextFrame() {
    RoutineWait wait;
    wait.kind_ = Kind::NextFrame;
    return wait;
}

RoutineWait RoutineWait::gameSeconds(double seconds) {
    RoutineWait wait;
    wait.kind_ = Kind::GameSeconds;
    wait.seconds_ = sanitizedSeconds(seconds);
    return wait;
}

RoutineWait RoutineWait::realSeconds(double seconds) {
    RoutineWait wait;
    wait.kind_ = Kind::RealSeconds;
    wait.seconds_ = sanitizedSeconds(seconds);
    return wait;
}

RoutineWait RoutineWait::endOfFrame() {
    RoutineWait wait;
    wait.kind_ = Kind::EndOfFrame;
    return wait;
}

RoutineWait RoutineWait::until(std::function<bool()> condition) {
    if (!condition) {
        throw std::invalid_argument("WaitUntil needs a condition");
    }
    RoutineWait wait;
    wait.kind_ = Kind::Until;
    wait.condition_ = std::move(condition);
    return wait;
}

double RoutineWait::sanitizedSeconds(double seconds) {
    // NaN must not reach the target, since every comparison with it is false and the wait would
    // never end.
    if (std::isnan(seconds) || seconds < 0) {
        return 0;
    }
    return seconds;
}

// Durations count from this clock, not from the wait's creation: 0.5 seconds armed at 10.0 targets
// 10.5.
void RoutineWait::arm(const RoutineClock& now, std::uint64_t endOfFramePassesBegun) {
    armed_ = true;
    frame_ = now.frame;
    endOfFrameTicket_ = endOfFramePassesBegun;
    if (kind_ == Kind::GameSeconds) {
        target_ = now.gameTime + seconds_;
    } else if (kind_ == Kind::RealSeconds) {
        target_ = now.realTime + seconds_;
    }
}

bool RoutineWait::isDue(ResumePhase phase, const RoutineClock& now,
                        std::uint64_t endOfFramePassesBegun) const {
    if (!armed_ || kind_ == Kind::None) {
        return false;
    }
    if (kind_ == Kind::EndOfFrame) {
        // Any EndOfFrame pass that began after the registration; one running while the wait
        // was registered has the same count and does not qualify.
        return phase == ResumePhase::EndOfFrame && endOfFramePassesBegun > endOfFrameTicket_;
    }
    // Requires a later frame, so even a zero-second wait skips the frame it was armed in, and an
    // Until condition isn't called before then.
    if (phase != ResumePhase::AfterUpdate || now.frame <= frame_) {
        return false;
    }
    switch (kind_) {
        case Kind::NextFrame:
            return true;
        case Kind::GameSeconds:
            return now.gameTime + kTimeTolerance >= target_;
        case Kind::RealSeconds:
            return now.realTime + kTimeTolerance >= target_;
        case Kind::Until:
            // May throw; RoutineSet::advance catches it and ends the routine as failed.
            return condition_();
        default:
            return false;
    }
}

}  // namespace engine
