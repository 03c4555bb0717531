#pragma once
// The engine's own analytics channel: custom events with a name and a map of keys to values
// (texts, numbers or flags). RecordingEngineAnalytics is the local implementation; a network
// client can take its place (Analytics::setEngineAnalytics).

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "platform/analytics/AnalyticsResult.h"

namespace platform {

using CustomEventValue = std::variant<std::string, std::int64_t, double, bool>;
using CustomEventParameters = std::map<std::string, CustomEventValue>;

class EngineAnalytics {
  public:
    // An event carries at most this many parameters.
    static constexpr std::size_t kMaxParameters = 10;

    virtual ~EngineAnalytics() = default;

    virtual AnalyticsResult customEvent(const std::string& name,
                                        const CustomEventParameters& parameters) = 0;
};

}  // namespace platform
