/*
 * Counts each toast, then forwards it to the member log sink.
 */
#include "app/window/WindowToastSink.h"

namespace app::window {

void WindowToastSink::shown(const platform::Toast& toast) {
    ++shown_;
    log_.shown(toast);
}

}  // namespace app::window
