/*
 * Builds the three recording channels and the remote settings from paths under the persistent data
 * folder, and stamps their events with one kind of clock. Callers reach a channel through the
 * runtime's instance, and a setter can swap it at any time. Once per update the design service and
 * then the remote settings are polled for what has arrived.
 */
#include "platform/analytics/Analytics.h"

#include "engine/core/Runtime.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "platform/analytics/RecordingDesignEventService.h"
#include "platform/analytics/RecordingEngineAnalytics.h"
#include "platform/analytics/RecordingParameterEventService.h"
#include "platform/analytics/RemoteValuesFile.h"

namespace platform {

namespace {

// The clock holds a reference to the runtime, so the runtime must outlive every service given one.
EventClock clockOf(engine::Runtime& runtime) {
    return [&runtime] { return EventStamp{runtime.frameCount(), runtime.time().time()}; };
}

}  // namespace

Analytics& Analytics::of(engine::Runtime& runtime) {
    return runtime.system<Analytics>();
}

// The log file paths are derived from folder_, so folder_ and remoteValuesFile_ must stay declared
// before the channels.
Analytics::Analytics(engine::Runtime& runtime)
    : folder_(runtime.app().persistentDataPath() / kFolderName),
      remoteValuesFile_(runtime.app().persistentDataPath() / RemoteValuesFile::kFileName),
      design_(std::make_unique<RecordingDesignEventService>(designLogFile(), remoteValuesFile_,
                                                            clockOf(runtime))),
      parameters_(
          std::make_unique<RecordingParameterEventService>(parameterLogFile(), clockOf(runtime))),
      engine_(std::make_unique<RecordingEngineAnalytics>(engineLogFile(), clockOf(runtime))),
      remoteSettings_(remoteValuesFile_, clockOf(runtime)) {
    remoteSettings_.fetch();
}

void Analytics::setDesignService(std::unique_ptr<DesignEventService> service) {
    if (!service) {
        engine::Log::get().warning(
            "Analytics: no design-event service given; the current one stays");
        return;
    }
    // The old service is destroyed here, so a reference kept from design() dangles. The new one is
    // not initialized here.
    design_ = std::move(service);
}

void Analytics::setParameterService(std::unique_ptr<ParameterEventService> service) {
    if (!service) {
        engine::Log::get().warning(
            "Analytics: no parameter-event service given; the current one stays");
        return;
    }
    parameters_ = std::move(service);
}

void Analytics::setEngineAnalytics(std::unique_ptr<EngineAnalytics> service) {
    if (!service) {
        engine::Log::get().warning("Analytics: no engine analytics given; the current one stays");
        return;
    }
    engine_ = std::move(service);
}

void Analytics::afterUpdate(engine::Runtime&) {
    design_->poll();
    remoteSettings_.poll();
}

}  // namespace platform
