#pragma once
// The design-event analytics channel: design events (an id made of parts joined by ":", with
// or without a value), ad events, and the service's remote configuration (text values by key,
// available once the service has fetched them). The game only calls it and never waits for an
// answer. RecordingDesignEventService is the local implementation; a network client can take
// its place behind this interface (Analytics::setDesignService).

#include <string>

#include "platform/analytics/AdAction.h"
#include "platform/analytics/AdType.h"

namespace platform {

class DesignEventService {
  public:
    virtual ~DesignEventService() = default;

    // Starts the service with the game's keys. The keys are secrets: implementations never
    // log or store them in the clear.
    virtual void initialize(const std::string& gameKey, const std::string& secretKey) = 0;
    virtual bool isInitialized() const = 0;

    virtual void addDesignEvent(const std::string& id) = 0;
    virtual void addDesignEvent(const std::string& id, float value) = 0;
    virtual void addAdEvent(AdAction action, AdType type, const std::string& sdkName,
                            const std::string& placement) = 0;

    // True once the remote configuration has arrived.
    virtual bool isRemoteConfigsReady() const = 0;
    // The remote text under the key, or `fallback` if it is absent or not ready yet.
    virtual std::string getRemoteConfigsValueAsString(const std::string& key,
                                                      const std::string& fallback) const = 0;

    // Called once per frame on the main thread, after the per-frame work, so the service can
    // deliver what it has received.
    virtual void poll() {}
};

}  // namespace platform
