/*
 * Simulates ad loading and showing per unit identifier, with a state for each unit and one
 * playback shared by all. Requests change state and queue events; pump() later delivers those,
 * then advances the video, grants the reward at its end and closes it if so configured.
 * Initialisation must finish before a load can fill, and a load must fill before a show succeeds.
 */
#include "platform/ads/SimulatedMediationNetwork.h"

#include <utility>

#include "engine/services/Log.h"

namespace platform {

SimulatedMediationNetwork::SimulatedMediationNetwork(AdNetworkSettings settings,
                                                     bool closeWhenFinished)
    : settings_(std::move(settings)),
      closeWhenFinished_(closeWhenFinished),
      dice_(settings_.seed) {}

void SimulatedMediationNetwork::setInitializedHandler(std::function<void()> handler) {
    initializedHandler_ = std::move(handler);
}

void SimulatedMediationNetwork::initializeSdk() {
    if (initializing_ || initialized_)
        return;
    if (sdkKey_.empty())
        engine::Log::get().warning("Mediation network: initialised without an SDK key");
    initializing_ = true;
    queue_.after(settings_.initSeconds, [this] {
        initializing_ = false;
        initialized_ = true;
        // Looked up when the event runs, so a handler set after initializeSdk() but before
        // completion is still called.
        if (initializedHandler_)
            initializedHandler_();
    });
}

AdInfo SimulatedMediationNetwork::info(const std::string& unitId) const {
    return AdInfo{kNetworkName, unitId, settings_.revenue};
}

void SimulatedMediationNetwork::loadRewardedAd(const std::string& unitId) {
    UnitState& state = units_[unitId];
    if (state != UnitState::Idle)
        return;  // merged into the load under way, or already ready
    loads_.push_back(LoadRequest{unitId, consent_, ageRestricted_});
    if (!initialized_) {
        queue_.after(0.0, [this, unitId] {
            if (events_.loadFailed)
                events_.loadFailed(unitId, AdError{kNotInitializedCode, "SDK not initialised"});
        });
        // Dropping the entry leaves the unit free to be loaded again; state refers to that entry
        // and must not be used after this.
        units_.erase(unitId);
        return;
    }
    state = UnitState::Loading;
    queue_.after(settings_.loadSeconds, [this, unitId] { finishLoad(unitId); });
}

// A forced outcome replaces the dice roll without using one up. The unit's state is set before the
// handler runs, so loaded may show the video at once and loadFailed may ask for another load.
void SimulatedMediationNetwork::finishLoad(const std::string& unitId) {
    bool fills = false;
    if (!forcedLoads_.empty()) {
        fills = forcedLoads_.front();
        forcedLoads_.pop_front();
    } else {
        fills = dice_.chance(settings_.fillRate);
    }
    if (fills) {
        units_[unitId] = UnitState::Ready;
        if (events_.loaded)
            events_.loaded(unitId, info(unitId));
        return;
    }
    units_[unitId] = UnitState::Idle;
    if (events_.loadFailed)
        events_.loadFailed(unitId, settings_.loadError);
}

bool SimulatedMediationNetwork::isRewardedAdReady(const std::string& unitId) const {
    const auto found = units_.find(unitId);
    // While a video plays no unit counts as ready, though loaded ones keep their Ready state and
    // can be shown after it closes.
    return found != units_.end() && found->second == UnitState::Ready && !playback_;
}

void SimulatedMediationNetwork::showRewardedAd(const std::string& unitId) {
    if (!isRewardedAdReady(unitId)) {
        queue_.after(0.0, [this, unitId] {
            if (events_.displayFailed)
                events_.displayFailed(unitId, AdError{kNotReadyCode, "No ad is ready"},
                                      info(unitId));
        });
        return;
    }
    // Done before the outcome is known, so a failed display uses the video up too.
    units_[unitId] = UnitState::Idle;  // a shown video is used up
    bool fails = false;
    if (!forcedDisplays_.empty()) {
        fails = forcedDisplays_.front();
        forcedDisplays_.pop_front();
    } else {
        fails = dice_.chance(settings_.displayFailureRate);
    }
    if (fails) {
        queue_.after(0.0, [this, unitId] {
            if (events_.displayFailed)
                events_.displayFailed(unitId, AdError{kDisplayFailedCode, "Display failed"},
                                      info(unitId));
        });
        return;
    }
    playback_.emplace(settings_.videoSeconds, closeWhenFinished_);
    playingUnit_ = unitId;
    // Only its lifetime matters: closeVideo() drops the token, and the event queued below reports
    // nothing if it finds it expired.
    playbackToken_ = std::make_shared<int>(0);
    queue_.after(0.0, [this, unitId, token = std::weak_ptr<int>(playbackToken_)] {
        if (token.expired())
            return;
        if (events_.displayed)
            events_.displayed(unitId, info(unitId));
        if (events_.revenuePaid)
            events_.revenuePaid(unitId, info(unitId));
    });
}

void SimulatedMediationNetwork::pump(double realDeltaSeconds) {
    // Promised events first: a video shown last frame is displayed before it starts to play.
    queue_.advance(realDeltaSeconds);
    if (playback_ && playback_->advance(realDeltaSeconds))
        videoEnded();
}

void SimulatedMediationNetwork::videoEnded() {
    // A copy, because the reward handler may call closeVideo(), which clears playingUnit_.
    const std::string unitId = playingUnit_;
    if (events_.rewardReceived)
        events_.rewardReceived(unitId, AdReward{"coins", 1.0}, info(unitId));
    if (playback_ && playback_->closesWhenFinished())
        closeVideo();
}

bool SimulatedMediationNetwork::closeVideo() {
    if (!playback_ || !playback_->close())
        return false;
    const std::string unitId = playingUnit_;
    // All playback state is cleared before hidden is reported, so its handler can show another
    // ready unit.
    playback_.reset();
    playbackToken_.reset();
    playingUnit_.clear();
    if (events_.hidden)
        events_.hidden(unitId, info(unitId));
    return true;
}

void SimulatedMediationNetwork::clickVideo() {
    if (!playback_)
        return;
    // Captured now, as the video may be closed before the event runs.
    const std::string unitId = playingUnit_;
    queue_.after(0.0, [this, unitId] {
        if (events_.clicked)
            events_.clicked(unitId, info(unitId));
    });
}

}  // namespace platform
