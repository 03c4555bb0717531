/*
 * Drives video objects through Idle, Loading, Loaded and Shown, with load outcomes queued as timed
 * events that pump() delivers. Initialisation has to finish before a load can succeed, and one
 * video at a time holds the screen. The queue and the playback refer to objects weakly, so
 * dropping one silences its events while the playback runs on.
 */
#include "platform/ads/FallbackSimulation.h"

#include <algorithm>
#include <utility>

namespace platform {

// The dice take the seed from settings_, since the parameter has been moved from by then.
FallbackSimulation::FallbackSimulation(AdNetworkSettings settings, bool closeWhenFinished)
    : settings_(std::move(settings)),
      closeWhenFinished_(closeWhenFinished),
      dice_(settings_.seed) {}

void FallbackSimulation::initialize(std::function<void()> onComplete) {
    if (initializing_ || initialized_)
        return;
    initializing_ = true;
    queue_.after(settings_.initSeconds, [this, done = std::move(onComplete)] {
        initializing_ = false;
        initialized_ = true;
        if (done)
            done();
    });
}

std::shared_ptr<FallbackSimulation::Video> FallbackSimulation::makeVideo(
    const std::string& unitId) {
    auto video = std::make_shared<Video>();
    video->unitId = unitId;
    // Expired entries are cleared at each creation, so the list doesn't keep growing with videos
    // long gone.
    std::erase_if(made_, [](const std::weak_ptr<Video>& v) { return v.expired(); });
    made_.push_back(video);
    return video;
}

int FallbackSimulation::liveVideos() const {
    return static_cast<int>(std::count_if(made_.begin(), made_.end(), [](const auto& v) {
        const auto video = v.lock();
        return video && !video->destroyed;
    }));
}

void FallbackSimulation::later(double seconds, const std::shared_ptr<Video>& video,
                               std::function<void(Video&)> event) {
    queue_.after(seconds, [weak = std::weak_ptr<Video>(video), event = std::move(event)] {
        // Held for the whole event: a handler may drop its object while it runs.
        const std::shared_ptr<Video> alive = weak.lock();
        if (alive && !alive->destroyed)
            event(*alive);
    });
}

// A forced outcome is used up first and costs no dice roll, so the seeded sequence later continues
// where it was.
bool FallbackSimulation::next(std::deque<bool>& forced, double chance) {
    if (!forced.empty()) {
        const bool value = forced.front();
        forced.pop_front();
        return value;
    }
    return dice_.chance(chance);
}

void FallbackSimulation::load(const std::shared_ptr<Video>& video, const AdRequest& request) {
    if (video->destroyed || video->state != Video::State::Idle)
        return;
    // Recorded before the initialisation test, so loads that fail for that reason are listed too.
    loads.push_back({video->unitId, request, configuration.tagForUnderAgeOfConsent});
    if (!initialized_) {
        later(0.0, video, [](Video& v) {
            if (v.events.failedToLoad)
                v.events.failedToLoad(AdError{SimulatedFallbackNetwork::kNotInitializedCode,
                                              "The network is not initialised"});
        });
        return;
    }
    video->state = Video::State::Loading;
    later(settings_.loadSeconds, video, [this](Video& v) {
        // The state changes before the handler runs, so a loaded handler can call show() and a
        // failedToLoad handler can load again.
        if (next(forcedLoads, settings_.fillRate)) {
            v.state = Video::State::Loaded;
            if (v.events.loaded)
                v.events.loaded();
            return;
        }
        v.state = Video::State::Idle;
        if (v.events.failedToLoad)
            v.events.failedToLoad(settings_.loadError);
    });
}

void FallbackSimulation::show(const std::shared_ptr<Video>& video) {
    if (video->destroyed || video->state != Video::State::Loaded || playback_)
        return;
    // Nothing leads back from Shown, so an object is good for one show, even when the display
    // fails.
    video->state = Video::State::Shown;
    if (next(forcedDisplays, settings_.displayFailureRate)) {
        later(0.0, video, [](Video& v) {
            if (v.events.closed)
                v.events.closed();
        });
        return;
    }
    playback_.emplace(settings_.videoSeconds, closeWhenFinished_);
    playing_ = video;
    later(0.0, video, [](Video& v) {
        if (v.events.opening)
            v.events.opening();
    });
}

void FallbackSimulation::pump(double realDeltaSeconds) {
    // Events go first, so opening is reported before the reward even for a video of zero length.
    queue_.advance(realDeltaSeconds);
    if (playback_ && playback_->advance(realDeltaSeconds))
        videoEnded();
}

void FallbackSimulation::videoEnded() {
    if (const std::shared_ptr<Video> video = playing_.lock(); video && !video->destroyed) {
        if (video->events.userEarnedReward)
            video->events.userEarnedReward(AdReward{"coins", 1.0});
    }
    // The reward handler may already have called closeVideo(), hence the second look at playback_.
    if (playback_ && playback_->closesWhenFinished())
        closeVideo();
}

bool FallbackSimulation::closeVideo() {
    if (!playback_ || !playback_->close())
        return false;
    // Playback is cleared before the closed handler runs, so that handler can show another video;
    // the local pointer keeps this one alive meanwhile.
    playback_.reset();
    const std::shared_ptr<Video> video = playing_.lock();
    playing_.reset();
    if (video && !video->destroyed && video->events.closed)
        video->events.closed();
    return true;
}

}  // namespace platform
