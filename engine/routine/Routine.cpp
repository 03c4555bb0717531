#include "engine/routine/Routine.h"

#include <utility>

namespace engine {

Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        destroyFrame();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    destroyFrame();
}

void Routine::destroyFrame() noexcept {
    // Empty the handle before destroying, so code run by the frame's destructors (a local's
    // destructor, say) sees this Routine as already gone.
    if (Handle handle = std::exchange(handle_, {})) {
        handle.destroy();
    }
}

bool Routine::done() const {
    return handle_ && handle_.done();
}

std::exception_ptr Routine::failure() const {
    if (!done()) {
        return nullptr;
    }
    return handle_.promise().failure();
}

Routine::Handle Routine::innermost() const {
    Handle handle = handle_;
    while (handle && handle.promise().child().handle_) {
        handle = handle.promise().child().handle_;
    }
    return handle;
}

RoutineWait& Routine::innermostWait() const {
    return innermost().promise().wait();
}

void Routine::resumeInnermost() const {
    Handle handle = innermost();
    if (handle && !handle.done()) {
        // The wait is over: forget it before the body registers the next one.
        handle.promise().wait().clear();
        handle.resume();
    }
}

bool Routine::resumeParentOfFinishedChild() const {
    Handle handle = innermost();
    if (!handle || !handle.done()) {
        return false;
    }
    Handle parent = handle.promise().parent();
    if (!parent) {
        return false;
    }
    // The parent's co_await destroys the finished child as it resumes.
    parent.resume();
    return true;
}

void Routine::startAsChildOf(Handle parent) const {
    if (!handle_ || handle_.done()) {
        return;
    }
    handle_.promise().setParent(parent);
    handle_.resume();
}

}  // namespace engine
