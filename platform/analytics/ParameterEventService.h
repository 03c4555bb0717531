#pragma once
// The parameter-event analytics channel: named events carrying a map of text keys to texts
// or nested maps. Fire and forget. RecordingParameterEventService is the local
// implementation; a network client can take its place (Analytics::setParameterService).

#include <string>

#include "platform/analytics/ParameterMap.h"

namespace platform {

class ParameterEventService {
  public:
    virtual ~ParameterEventService() = default;

    virtual void logEvent(const std::string& name, const ParameterMap& parameters) = 0;
};

}  // namespace platform
