/*
 * Forwards load and show to the simulation through a weak pointer, so both do nothing once the
 * simulation is gone. The loaded check reads the shared video state instead and needs no
 * simulation.
 */
#include "platform/ads/SimulatedRewardedVideoAd.h"

#include <utility>

namespace platform {

SimulatedRewardedVideoAd::SimulatedRewardedVideoAd(std::weak_ptr<FallbackSimulation> simulation,
                                                   std::shared_ptr<FallbackSimulation::Video> video)
    : simulation_(std::move(simulation)), video_(std::move(video)) {}

void SimulatedRewardedVideoAd::load(const AdRequest& request) {
    if (const auto simulation = simulation_.lock())
        simulation->load(video_, request);
}

bool SimulatedRewardedVideoAd::isLoaded() const {
    // destroy() only sets a flag and leaves the state alone, so both are checked.
    return !video_->destroyed && video_->state == FallbackSimulation::Video::State::Loaded;
}

void SimulatedRewardedVideoAd::show() {
    if (const auto simulation = simulation_.lock())
        simulation->show(video_);
}

}  // namespace platform
