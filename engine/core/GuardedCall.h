#pragma once
// Runs code that belongs to a component (a lifecycle step, a callback such as a particle
// collision, a routine): an exception ends that call only, like a script error would, and is
// logged as an error naming the class, the step and the object:
//
//   "Washer.onUpdate on 'Nozzle' failed: tank empty"
//   "Washer.routine on 'Nozzle' failed with an unknown exception"

#include <exception>
#include <string_view>
#include <utility>

namespace engine {

class Component;

// Logs a failure of `component`'s `step` in the shape above.
void logComponentFailure(const Component& component, std::string_view step,
                         const std::exception_ptr& failure);

template <class F>
void guardedCall(const Component& component, std::string_view step, F&& call) {
    try {
        std::forward<F>(call)();
    } catch (...) {
        logComponentFailure(component, step, std::current_exception());
    }
}

}  // namespace engine
