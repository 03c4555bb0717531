#pragma once
// The local design-event service: every event becomes one line of a JSON-lines file (see
// JsonLinesFile), an exact record of what would be sent. Lines, with members in this order:
//
//   {"kind":"initialize","frame":12,"time":0.2}
//   {"kind":"design","id":"Game Data:Lvl_3:Complete","frame":40,"time":0.65}
//   {"kind":"design","id":"UI: MainMenu: LevelPanel: Opens","value":0.0,"frame":41,"time":0.66}
//   {"kind":"ad","action":"Request","type":"RewardedVideo","sdkName":"null","placement":"null",
//    "frame":50,"time":0.8}
//
// Frame and time are those of the call. The keys given to initialize() are checked for being
// present and then forgotten: only the fact that the service was initialised is written.
//
// Events that arrive before initialize() are kept, in order, and written right after the
// "initialize" line: the level, notification and ad reports are sent whether or not the
// service has been started yet, and none of them should be lost. At most kMaxQueuedEvents are
// kept; later ones are dropped with one warning. Events still waiting when the service goes
// away are reported as lost in a warning.
//
// Remote configuration: initialize() fetches it (reads the "config" section of the remote
// values file); it becomes ready at the next frame's poll(), as a network answer would. A
// missing or unusable file leaves it not ready; while it is not ready, each poll() reads the
// file again if it has changed since the last read (RemoteValuesWatch), so a configuration
// written later becomes ready a frame after it is seen. Values are texts; numbers and flags in the
// file are read as their JSON text ("1", "true").

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/Json.h"
#include "platform/analytics/DesignEventService.h"
#include "platform/analytics/EventStamp.h"
#include "platform/analytics/JsonLinesFile.h"
#include "platform/analytics/RemoteValuesWatch.h"

namespace platform {

class RecordingDesignEventService final : public DesignEventService {
  public:
    static constexpr std::size_t kMaxQueuedEvents = 1000;

    RecordingDesignEventService(std::filesystem::path logFile,
                                std::filesystem::path remoteValuesFile, EventClock clock);
    ~RecordingDesignEventService() override;

    // Empty keys are refused with a warning and the service stays uninitialised; a second
    // call is ignored with a warning.
    void initialize(const std::string& gameKey, const std::string& secretKey) override;
    bool isInitialized() const override { return initialized_; }

    // An empty id, or a value that is not a finite number, is refused with a warning.
    void addDesignEvent(const std::string& id) override;
    void addDesignEvent(const std::string& id, float value) override;
    void addAdEvent(AdAction action, AdType type, const std::string& sdkName,
                    const std::string& placement) override;

    bool isRemoteConfigsReady() const override { return config_.has_value(); }
    std::string getRemoteConfigsValueAsString(const std::string& key,
                                              const std::string& fallback) const override;

    void poll() override;

    // Events waiting for initialize().
    std::size_t queuedEventCount() const { return queue_.size(); }
    const std::filesystem::path& logFile() const { return file_.file(); }

  private:
    void submit(engine::Json event);

    JsonLinesFile file_;
    RemoteValuesWatch remoteValues_;
    EventClock clock_;
    bool initialized_ = false;
    std::vector<engine::Json> queue_;
    bool overflowReported_ = false;
    std::size_t droppedCount_ = 0;
    // The fetched configuration, delivered once a frame later than the fetch.
    std::optional<engine::Json> fetchedConfig_;
    std::int64_t fetchFrame_ = 0;
    std::optional<engine::Json> config_;
};

}  // namespace platform
