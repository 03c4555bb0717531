#pragma once
// The moment a routine set is driven at: the frame number, game time (scaled, standing still
// while the time scale is 0) and real time (unscaled). The engine fills one in each frame and
// hands it to RoutineSet::start() and RoutineSet::resume().

#include <cstdint>

namespace engine {

// Clocks are sums of frame times, so a wait due exactly on a frame boundary can come out a
// hair short through rounding; waits accept being this close.
inline constexpr double kTimeTolerance = 1e-9;

struct RoutineClock {
    std::int64_t frame = 0;
    double gameTime = 0;
    double realTime = 0;
};

// The two points of a frame at which the engine resumes routines: after the per-frame update
// steps, and at the very end of the frame.
enum class ResumePhase { AfterUpdate, EndOfFrame };

}  // namespace engine
