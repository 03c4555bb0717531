/*
 * Writes each named parameter event as one stamped line of the log file, with the nested
 * parameters turned into JSON by the map itself. There is no queue or start-up state, so a call
 * reaches the file at once.
 */
#include "platform/analytics/RecordingParameterEventService.h"

#include <utility>

#include "engine/services/Log.h"

namespace platform {

RecordingParameterEventService::RecordingParameterEventService(std::filesystem::path logFile,
                                                               EventClock clock)
    : file_(std::move(logFile)), clock_(std::move(clock)) {}

void RecordingParameterEventService::logEvent(const std::string& name,
                                              const ParameterMap& parameters) {
    if (name.empty()) {
        engine::Log::get().warning("Parameter event with an empty name refused");
        return;
    }
    // One clock reading supplies both members, so frame and time belong to the same moment.
    const EventStamp now = clock_();
    engine::Json line = {{"name", name}, {"parameters", parameters.toJson()}};
    line["frame"] = now.frame;
    line["time"] = now.time;
    file_.append(line);
}

}  // namespace platform
