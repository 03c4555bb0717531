/*
 * Checks a custom event completely, then writes it as one stamped line to the log file. The
 * parameters are gathered in a local JSON object during the checks, so an event refused halfway
 * leaves nothing in the file. The result tells the caller whether the event was refused, written
 * or lost to a failed write.
 */
#include "platform/analytics/RecordingEngineAnalytics.h"

#include <cmath>
#include <utility>

#include "engine/services/Log.h"

namespace platform {

namespace {

// Logs the reason and passes the result code through, so a check can warn and return in one
// statement.
AnalyticsResult refuse(const std::string& name, AnalyticsResult result, const std::string& why) {
    engine::Log::get().warning("Custom event \"" + name + "\" refused (" +
                               std::string(analyticsResultName(result)) + "): " + why);
    return result;
}

}  // namespace

RecordingEngineAnalytics::RecordingEngineAnalytics(std::filesystem::path logFile, EventClock clock)
    : file_(std::move(logFile)), clock_(std::move(clock)) {}

AnalyticsResult RecordingEngineAnalytics::customEvent(const std::string& name,
                                                      const CustomEventParameters& parameters) {
    if (name.empty())
        return refuse(name, AnalyticsResult::InvalidData, "the event name is empty");
    if (parameters.size() > kMaxParameters) {
        return refuse(name, AnalyticsResult::TooManyItems,
                      std::to_string(parameters.size()) + " parameters, at most " +
                          std::to_string(kMaxParameters) + " allowed");
    }
    // Made an object explicitly, so an event without parameters is written with {} and not null.
    engine::Json values = engine::Json::object();
    for (const auto& [key, value] : parameters) {
        if (key.empty())
            return refuse(name, AnalyticsResult::InvalidData, "a parameter has an empty key");
        // JSON has no notation for NaN or infinity, so one such number refuses the whole event.
        if (const auto* number = std::get_if<double>(&value); number && !std::isfinite(*number))
            return refuse(name, AnalyticsResult::InvalidData,
                          "parameter \"" + key + "\" is not a finite number");
        std::visit([&values, &key = key](const auto& v) { values[key] = v; }, value);
    }

    const EventStamp now = clock_();
    engine::Json line = {{"name", name}, {"parameters", std::move(values)}};
    line["frame"] = now.frame;
    line["time"] = now.time;
    return file_.append(line) ? AnalyticsResult::Ok : AnalyticsResult::WriteFailed;
}

}  // namespace platform
