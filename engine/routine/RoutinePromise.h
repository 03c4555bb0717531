#pragma once
// The coroutine promise behind Routine. It keeps what the routine is waiting for, the child
// routine it awaits, the routine awaiting it, and the exception that ended it. Only the waits of
// Waits.h and Routines can be awaited; anything else is a compile error, so a routine can never
// suspend on something its RoutineSet would not know how to resume.

#include <coroutine>
#include <exception>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineWait.h"
#include "engine/routine/Waits.h"

namespace engine {

class RoutinePromise {
  public:
    // The awaiter of co_await <Routine>. The child itself lives in the parent's promise, so it
    // is destroyed with the parent's frame whatever point the parent is at.
    class ChildAwaiter {
      public:
        explicit ChildAwaiter(RoutinePromise& parent) : parent_(&parent) {}
        bool await_ready() const noexcept;
        bool await_suspend(std::coroutine_handle<RoutinePromise> parent) const;
        void await_resume() const;

      private:
        RoutinePromise* parent_;
    };

    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { failure_ = std::current_exception(); }

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitSeconds wait);
    std::suspend_always await_transform(WaitRealSeconds wait);
    std::suspend_always await_transform(WaitEndOfFrame);
    std::suspend_always await_transform(WaitUntil wait);
    ChildAwaiter await_transform(Routine&& child);

    RoutineWait& wait() { return wait_; }
    Routine& child() { return child_; }
    std::coroutine_handle<RoutinePromise> parent() const { return parent_; }
    void setParent(std::coroutine_handle<RoutinePromise> parent) { parent_ = parent; }
    std::exception_ptr failure() const { return failure_; }

  private:
    RoutineWait wait_;
    Routine child_;
    std::coroutine_handle<RoutinePromise> parent_;  // the frame awaiting this one, if any
    std::exception_ptr failure_;
};

}  // namespace engine
