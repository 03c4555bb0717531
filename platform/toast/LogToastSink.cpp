/*
 * Writes a toast's length and text to the application log at the moment the toast starts.
 */
#include "platform/toast/LogToastSink.h"

#include <string>

#include "engine/services/Log.h"

namespace platform {

void LogToastSink::shown(const Toast& toast) {
    const char* length = toast.length == ToastLength::Long ? "long" : "short";
    engine::Log::get().info(std::string("Toast (") + length + "): " + toast.text);
}

}  // namespace platform
