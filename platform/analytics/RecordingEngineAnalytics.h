#pragma once
// The local engine analytics: every accepted custom event becomes one line of a JSON-lines
// file (see JsonLinesFile), with members in this order (parameters sorted by key):
//
//   {"name":"Self Retention","parameters":{"AssignAdIds":"0.25"},"frame":3,"time":0.05}
//
// Frame and time are those of the call. A refused event (see AnalyticsResult) is not written
// and is reported as a warning.

#include <filesystem>

#include "platform/analytics/EngineAnalytics.h"
#include "platform/analytics/EventStamp.h"
#include "platform/analytics/JsonLinesFile.h"

namespace platform {

class RecordingEngineAnalytics final : public EngineAnalytics {
  public:
    RecordingEngineAnalytics(std::filesystem::path logFile, EventClock clock);

    AnalyticsResult customEvent(const std::string& name,
                                const CustomEventParameters& parameters) override;

    const std::filesystem::path& logFile() const { return file_.file(); }

  private:
    JsonLinesFile file_;
    EventClock clock_;
};

}  // namespace platform
