/*
 * Keeps the application's reachability value current and drives the pings from the frame loop. A
 * change of the offline flag or of the system check rebuilds the Reachability object and publishes
 * at once; otherwise afterUpdate() publishes about once a second.
 */
#include "platform/net/Connectivity.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "engine/services/Application.h"

namespace platform {

Connectivity& Connectivity::of(engine::Runtime& runtime) {
    return runtime.system<Connectivity>();
}

Connectivity::Connectivity(engine::Runtime& runtime)
    : runtime_(runtime),
      settings_(
          NetworkSettings::read(runtime.app().persistentDataPath() / NetworkSettings::kFileName)) {
    setPingOptions({.tcpPort = settings_.pingPort,
                    .timeoutSeconds = settings_.pingTimeoutSeconds,
                    .allowIcmp = true});
    // Publishes too, so the application has a value before the first afterUpdate().
    rebuild();
}

void Connectivity::rebuild() {
    reachability_ =
        std::make_unique<Reachability>(settings_.reachability, offlineFlag_, systemOnline_);
    publish();
}

void Connectivity::publish() {
    runtime_.app().setInternetReachability(reachability_->current());
    // Restarting the count here puts the next periodic refresh a full interval after any publish.
    sincePublish_ = 0.0;
}

void Connectivity::setOfflineFlag(bool offline) {
    offlineFlag_ = offline;
    rebuild();
}

void Connectivity::setSystemOnline(std::function<bool()> systemOnline) {
    systemOnline_ = std::move(systemOnline);
    rebuild();
}

void Connectivity::setPingOptions(const Pinger::Options& options) {
    pinger_ = std::make_unique<Pinger>(options);
}

void Connectivity::afterUpdate(engine::Runtime& runtime) {
    const double realDelta = runtime.time().unscaledDeltaTime();
    pinger_->update(realDelta);
    sincePublish_ += realDelta;
    // The small tolerance absorbs rounding: sixty steps of 1/60 may add up to slightly less than
    // 1.0, which would delay the refresh by a frame.
    if (sincePublish_ >= kRefreshSeconds - 1e-6)
        publish();
}

}  // namespace platform
