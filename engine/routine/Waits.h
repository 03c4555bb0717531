#pragma once
// The things a routine can wait on with co_await. Each wait counts from the moment it is
// registered (the clock of the pass or start() that ran the routine up to the co_await):
//   co_await NextFrame{};              the next frame's AfterUpdate pass
//   co_await WaitSeconds{1.5};         1.5 seconds of game time (stands still at time scale 0)
//   co_await WaitRealSeconds{1.5};     1.5 seconds of real, unscaled time
//   co_await WaitEndOfFrame{};         the next EndOfFrame pass (this frame's, if still ahead)
//   co_await WaitUntil{condition};     the first later AfterUpdate pass where condition() holds
// Time waits are never over in the pass that registered them; negative and NaN durations count
// as zero. A routine can also co_await another Routine (see Routine.h).

#include <functional>

namespace engine {

struct NextFrame {};

struct WaitSeconds {
    double seconds;
};

struct WaitRealSeconds {
    double seconds;
};

struct WaitEndOfFrame {};

// Build it in its own statement when the condition is a capturing lambda, e.g.
//   WaitUntil doorOpen{[this] { return door_.isOpen(); }};
//   co_await std::move(doorOpen);
// (g++ 12 miscompiles a capturing lambda in the same expression as a co_await.)
struct WaitUntil {
    std::function<bool()> condition;
};

}  // namespace engine
