#pragma once
// The local parameter-event service: every event becomes one line of a JSON-lines file (see
// JsonLinesFile), with members in this order:
//
//   {"name":"Game Data","parameters":{"Lvl_3":{"Complete":"01:40"}},"frame":40,"time":0.65}
//
// Frame and time are those of the call. The service needs no start-up.

#include <filesystem>

#include "platform/analytics/EventStamp.h"
#include "platform/analytics/JsonLinesFile.h"
#include "platform/analytics/ParameterEventService.h"

namespace platform {

class RecordingParameterEventService final : public ParameterEventService {
  public:
    RecordingParameterEventService(std::filesystem::path logFile, EventClock clock);

    // An event with an empty name is refused with a warning.
    void logEvent(const std::string& name, const ParameterMap& parameters) override;

    const std::filesystem::path& logFile() const { return file_.file(); }

  private:
    JsonLinesFile file_;
    EventClock clock_;
};

}  // namespace platform
