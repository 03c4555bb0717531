/*
 * Hands the queue the unscaled frame time, which a changed game speed does not stretch.
 */
#include "platform/toast/Toasts.h"

#include "engine/core/Runtime.h"

namespace platform {

Toasts& Toasts::of(engine::Runtime& runtime) {
    return runtime.system<Toasts>();
}

void Toasts::afterUpdate(engine::Runtime& runtime) {
    queue_.update(runtime.time().unscaledDeltaTime());
}

}  // namespace platform
