#pragma once
// The runtime's analytics: the three event channels (design events, parameter events, the
// engine's custom events) and the remote values (the design service's remote configuration
// and the engine's remote settings). Components reach it through the runtime:
//
//   Analytics::of(runtime()).design().addDesignEvent("Game Data:Lvl_1:Start");
//
// By default each channel records what it would send in its own JSON-lines file under
// "analytics/" in the persistent data folder (design-events.jsonl, parameter-events.jsonl,
// engine-events.jsonl), and the remote values come from "remote-config.json" in that folder.
// A real client can replace any channel. The remote settings are fetched when the system is
// made (at its first use) and arrive at the next frame.

#include <filesystem>
#include <memory>

#include "engine/core/RuntimeSystem.h"
#include "platform/analytics/DesignEventService.h"
#include "platform/analytics/EngineAnalytics.h"
#include "platform/analytics/ParameterEventService.h"
#include "platform/analytics/RemoteSettings.h"

namespace engine {
class Runtime;
}

namespace platform {

class Analytics final : public engine::RuntimeSystem {
  public:
    static constexpr engine::SystemSlot kSlot = engine::SystemSlot::Analytics;
    static constexpr const char* kFolderName = "analytics";
    static constexpr const char* kDesignFileName = "design-events.jsonl";
    static constexpr const char* kParameterFileName = "parameter-events.jsonl";
    static constexpr const char* kEngineFileName = "engine-events.jsonl";

    // The runtime's instance, made on first use.
    static Analytics& of(engine::Runtime& runtime);

    explicit Analytics(engine::Runtime& runtime);

    DesignEventService& design() { return *design_; }
    ParameterEventService& parameters() { return *parameters_; }
    EngineAnalytics& engineAnalytics() { return *engine_; }
    RemoteSettings& remoteSettings() { return remoteSettings_; }

    // Replace a channel (with a network client, or a test double). A null service is refused
    // with a warning and the current one stays.
    void setDesignService(std::unique_ptr<DesignEventService> service);
    void setParameterService(std::unique_ptr<ParameterEventService> service);
    void setEngineAnalytics(std::unique_ptr<EngineAnalytics> service);

    // Where the recording channels write and where the remote values are read from.
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path designLogFile() const { return folder_ / kDesignFileName; }
    std::filesystem::path parameterLogFile() const { return folder_ / kParameterFileName; }
    std::filesystem::path engineLogFile() const { return folder_ / kEngineFileName; }
    const std::filesystem::path& remoteValuesFile() const { return remoteValuesFile_; }

    // Lets the services deliver what has arrived: remote configuration, remote settings.
    void afterUpdate(engine::Runtime& runtime) override;

  private:
    std::filesystem::path folder_;
    std::filesystem::path remoteValuesFile_;
    std::unique_ptr<DesignEventService> design_;
    std::unique_ptr<ParameterEventService> parameters_;
    std::unique_ptr<EngineAnalytics> engine_;
    RemoteSettings remoteSettings_;
};

}  // namespace platform
