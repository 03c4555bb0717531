/*
 * Turns a caught exception into one logged error line that names the component, the step and the
 * cause.
 */
#include "engine/core/GuardedCall.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/services/Log.h"

namespace engine {

void logComponentFailure(const Component& component, std::string_view step,
                         const std::exception_ptr& failure) {
    const std::string where =
        component.type().name() + "." + std::string(step) + " on '" + component.name() + "'";
    try {
        // An exception_ptr cannot be inspected directly, so it is thrown again to reach its
        // message; it must not be null.
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        Log::get().error(where + " failed: " + e.what());
    } catch (...) {
        Log::get().error(where + " failed with an unknown exception");
    }
}

}  // namespace engine
