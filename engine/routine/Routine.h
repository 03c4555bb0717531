#pragma once
// A frame-driven routine: a C++20 coroutine that returns Routine and waits with co_await on
// the tags in Waits.h or on another Routine, e.g.
//
//   Routine Fader::fade(float seconds) {
//       co_await WaitSeconds{seconds};
//       hide();
//   }
//
// A Routine starts suspended: nothing of its body runs until a RoutineSet starts it or another
// routine awaits it. It owns its coroutine frame; destroying it destroys the frame, and with it
// the child routine the frame is awaiting, if any. Take arguments by value: a reference
// parameter would dangle once the caller's statement ends, long before the routine does.
//
// co_await std::move(child) (or co_await makeChild()) runs the child at once up to its first
// suspension; the parent then waits until the child has finished and continues in the same
// pass. An exception that ends the child comes out of the parent's co_await. Awaiting an empty
// or finished Routine continues at once.
//
// g++ 12 miscompiles some coroutine code: write one co_await per statement, and never put a
// co_await inside an initializer list, a ternary, or an expression with a capturing lambda.

#include <coroutine>
#include <exception>

namespace engine {

class RoutinePromise;
class RoutineSet;
class RoutineWait;

class Routine {
  public:
    using promise_type = RoutinePromise;

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // True while the Routine owns a coroutine frame.
    explicit operator bool() const { return static_cast<bool>(handle_); }
    // True once the body has run to its end (or ended with an exception).
    bool done() const;

  private:
    friend class RoutinePromise;
    friend class RoutineSet;

    using Handle = std::coroutine_handle<RoutinePromise>;

    explicit Routine(Handle handle) : handle_(handle) {}

    void destroyFrame() noexcept;
    // The exception that ended the body, if it has ended with one.
    std::exception_ptr failure() const;

    // The frame that runs when this routine is resumed: its own, or that of the child it awaits
    // (and so on down).
    Handle innermost() const;
    RoutineWait& innermostWait() const;
    void resumeInnermost() const;
    // When the innermost frame has finished, resumes the frame awaiting it and returns true.
    bool resumeParentOfFinishedChild() const;
    // Runs a child that has not started yet, on behalf of the awaiting parent.
    void startAsChildOf(Handle parent) const;

    Handle handle_;
};

}  // namespace engine

// The promise needs Routine complete (it owns the awaited child), and every coroutine returning
// Routine needs the promise complete, so it comes right after.
#include "engine/routine/RoutinePromise.h"
