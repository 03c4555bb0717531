/*
 * Forwards the network calls to a simulation object that is shared with the video objects created
 * here. Timing, outcomes and callbacks come from that shared state, so a video object can outlive
 * this one, but its queued events wait for a pump() that no longer comes.
 */
#include "platform/ads/SimulatedFallbackNetwork.h"

#include <utility>

#include "platform/ads/FallbackSimulation.h"
#include "platform/ads/SimulatedRewardedVideoAd.h"

namespace platform {

SimulatedFallbackNetwork::SimulatedFallbackNetwork(AdNetworkSettings settings,
                                                   bool closeWhenFinished)
    : simulation_(std::make_shared<FallbackSimulation>(std::move(settings), closeWhenFinished)) {}

SimulatedFallbackNetwork::~SimulatedFallbackNetwork() = default;

void SimulatedFallbackNetwork::initialize(std::function<void()> onComplete) {
    simulation_->initialize(std::move(onComplete));
}

bool SimulatedFallbackNetwork::isInitialized() const {
    return simulation_->initialized();
}

void SimulatedFallbackNetwork::setRequestConfiguration(const RequestConfiguration& configuration) {
    // A load copies the under-age tag into its record, so a change here shows only in later ones.
    simulation_->configuration = configuration;
}

const RequestConfiguration& SimulatedFallbackNetwork::requestConfiguration() const {
    return simulation_->configuration;
}

std::unique_ptr<RewardedVideoAd> SimulatedFallbackNetwork::createRewardedVideo(
    const std::string& unitId) {
    return std::make_unique<SimulatedRewardedVideoAd>(simulation_, simulation_->makeVideo(unitId));
}

void SimulatedFallbackNetwork::pump(double realDeltaSeconds) {
    simulation_->pump(realDeltaSeconds);
}

const AdPlayback* SimulatedFallbackNetwork::playback() const {
    return simulation_->playback();
}

bool SimulatedFallbackNetwork::closeVideo() {
    return simulation_->closeVideo();
}

// Used up in call order as load outcomes fall due: true then false makes the next one fill and the
// one after fail. A load refused before initialisation uses none.
void SimulatedFallbackNetwork::forceNextLoad(bool fills) {
    simulation_->forcedLoads.push_back(fills);
}

// Here true means failure, the reverse of forceNextLoad().
void SimulatedFallbackNetwork::forceNextDisplay(bool fails) {
    simulation_->forcedDisplays.push_back(fails);
}

const std::vector<SimulatedFallbackNetwork::LoadRequest>& SimulatedFallbackNetwork::loadRequests()
    const {
    return simulation_->loads;
}

int SimulatedFallbackNetwork::liveVideos() const {
    return simulation_->liveVideos();
}

const AdNetworkSettings& SimulatedFallbackNetwork::settings() const {
    return simulation_->settings();
}

}  // namespace platform
