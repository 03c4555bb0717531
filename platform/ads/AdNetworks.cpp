/*
 * Builds the pair of ad networks from one settings file, lets either be replaced, and pumps both
 * after each update. Replacing a network destroys the old object, so references taken earlier from
 * the accessors must not be kept.
 */
#include "platform/ads/AdNetworks.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/SimulatedFallbackNetwork.h"
#include "platform/ads/SimulatedMediationNetwork.h"

namespace platform {

AdNetworks& AdNetworks::of(engine::Runtime& runtime) {
    return runtime.system<AdNetworks>();
}

AdNetworks::AdNetworks(engine::Runtime& runtime)
    : settingsFile_(runtime.app().persistentDataPath() / AdNetworkSettings::kFileName) {
    // Needs settingsFile_, which the initialiser list has set. From here on both pointers are
    // filled, as the accessors require.
    setVideosWaitForClose(false);
}

// Rebuilds both networks, so their handlers, pending events and any replacements put in by the
// setters are lost.
void AdNetworks::setVideosWaitForClose(bool wait) {
    mediation_ = std::make_unique<SimulatedMediationNetwork>(
        AdNetworkSettings::read(settingsFile_, "mediation"), !wait);
    fallback_ = std::make_unique<SimulatedFallbackNetwork>(
        AdNetworkSettings::read(settingsFile_, "fallback"), !wait);
}

void AdNetworks::setMediation(std::unique_ptr<MediationNetwork> network) {
    if (!network) {
        engine::Log::get().warning(
            "Ad networks: no mediation network given; the current one "
            "stays");
        return;
    }
    mediation_ = std::move(network);
}

void AdNetworks::setFallback(std::unique_ptr<FallbackNetwork> network) {
    if (!network) {
        engine::Log::get().warning(
            "Ad networks: no fallback network given; the current one "
            "stays");
        return;
    }
    fallback_ = std::move(network);
}

void AdNetworks::afterUpdate(engine::Runtime& runtime) {
    const double realDelta = runtime.time().unscaledDeltaTime();
    mediation_->pump(realDelta);
    fallback_->pump(realDelta);
}

}  // namespace platform
