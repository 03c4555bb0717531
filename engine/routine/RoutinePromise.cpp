#include "engine/routine/RoutinePromise.h"

#include <utility>

namespace engine {

Routine RoutinePromise::get_return_object() noexcept {
    return Routine{std::coroutine_handle<RoutinePromise>::from_promise(*this)};
}

std::suspend_always RoutinePromise::await_transform(NextFrame) {
    wait_ = RoutineWait::nextFrame();
    return {};
}

std::suspend_always RoutinePromise::await_transform(WaitSeconds wait) {
    wait_ = RoutineWait::gameSeconds(wait.seconds);
    return {};
}

std::suspend_always RoutinePromise::await_transform(WaitRealSeconds wait) {
    wait_ = RoutineWait::realSeconds(wait.seconds);
    return {};
}

std::suspend_always RoutinePromise::await_transform(WaitEndOfFrame) {
    wait_ = RoutineWait::endOfFrame();
    return {};
}

std::suspend_always RoutinePromise::await_transform(WaitUntil wait) {
    // An empty condition throws here, inside the routine's body, so the routine fails with a
    // clear message instead of waiting forever.
    wait_ = RoutineWait::until(std::move(wait.condition));
    return {};
}

RoutinePromise::ChildAwaiter RoutinePromise::await_transform(Routine&& child) {
    child_ = std::move(child);
    return ChildAwaiter{*this};
}

bool RoutinePromise::ChildAwaiter::await_ready() const noexcept {
    const Routine& child = parent_->child_;
    return !child || child.done();
}

bool RoutinePromise::ChildAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> parent) const {
    const Routine& child = parent_->child_;
    child.startAsChildOf(parent);
    // A child that finished in its first run lets the parent go on at once.
    return !child.done();
}

void RoutinePromise::ChildAwaiter::await_resume() const {
    // The child has finished (or there was none): destroy its frame now, and pass on the
    // exception that ended it.
    std::exception_ptr failure;
    {
        Routine finished = std::move(parent_->child_);
        failure = finished.failure();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace engine
