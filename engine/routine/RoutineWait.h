#pragma once
// What a suspended routine waits for, and whether a resume pass ends the wait. A wait is made
// when the routine reaches a co_await and armed by its RoutineSet as soon as the routine has
// suspended, with the clock of that moment: every "later than" rule counts from there.

#include <cstdint>
#include <functional>

#include "engine/routine/RoutineClock.h"

namespace engine {

class RoutineWait {
  public:
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };

    RoutineWait() = default;
    static RoutineWait nextFrame();
    // Negative and NaN durations count as zero, so a bad value never hangs a routine.
    static RoutineWait gameSeconds(double seconds);
    static RoutineWait realSeconds(double seconds);
    static RoutineWait endOfFrame();
    // Throws std::invalid_argument for an empty condition.
    static RoutineWait until(std::function<bool()> condition);

    Kind kind() const { return kind_; }
    bool pending() const { return kind_ != Kind::None; }
    bool armed() const { return armed_; }

    // Fixes the registration moment. endOfFramePassesBegun counts the EndOfFrame passes the set
    // has begun so far, including one that is running now.
    void arm(const RoutineClock& now, std::uint64_t endOfFramePassesBegun);

    // Whether the wait is over in this pass. A wait that is not armed never is. Calls the
    // condition of a WaitUntil and lets its exceptions through.
    bool isDue(ResumePhase phase, const RoutineClock& now,
               std::uint64_t endOfFramePassesBegun) const;

    void clear() { *this = RoutineWait{}; }

  private:
    static double sanitizedSeconds(double seconds);

    Kind kind_ = Kind::None;
    double seconds_ = 0;
    std::function<bool()> condition_;
    bool armed_ = false;
    std::int64_t frame_ = 0;
    double target_ = 0;
    std::uint64_t endOfFrameTicket_ = 0;
};

}  // namespace engine
