#pragma once
// The state of a simulated fallback network, shared by the network object and the video
// objects it made: the settings and dice, the promised events, the request configuration,
// the loads made and the video on screen. Videos are held weakly, so a video object that is
// gone, or destroyed, gets no more events.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdDice.h"
#include "platform/ads/AdEventQueue.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdPlayback.h"
#include "platform/ads/RequestConfiguration.h"
#include "platform/ads/RewardedVideoAd.h"
#include "platform/ads/SimulatedFallbackNetwork.h"

namespace platform {

class FallbackSimulation {
  public:
    struct Video {
        enum class State { Idle, Loading, Loaded, Shown };
        std::string unitId;
        RewardedVideoAd::Events events;
        State state = State::Idle;
        bool destroyed = false;
    };

    FallbackSimulation(AdNetworkSettings settings, bool closeWhenFinished);

    void initialize(std::function<void()> onComplete);
    bool initialized() const { return initialized_; }

    std::shared_ptr<Video> makeVideo(const std::string& unitId);
    void load(const std::shared_ptr<Video>& video, const AdRequest& request);
    void show(const std::shared_ptr<Video>& video);
    void pump(double realDeltaSeconds);
    const AdPlayback* playback() const { return playback_ ? &*playback_ : nullptr; }
    bool closeVideo();

    RequestConfiguration configuration;
    std::deque<bool> forcedLoads;
    std::deque<bool> forcedDisplays;
    std::vector<SimulatedFallbackNetwork::LoadRequest> loads;
    int liveVideos() const;
    const AdNetworkSettings& settings() const { return settings_; }

  private:
    // Runs `event` on the video later, if it is still there and not destroyed.
    void later(double seconds, const std::shared_ptr<Video>& video,
               std::function<void(Video&)> event);
    bool next(std::deque<bool>& forced, double chance);
    void videoEnded();

    AdNetworkSettings settings_;
    bool closeWhenFinished_;
    AdDice dice_;
    AdEventQueue queue_;
    bool initializing_ = false;
    bool initialized_ = false;
    std::vector<std::weak_ptr<Video>> made_;
    std::optional<AdPlayback> playback_;
    std::weak_ptr<Video> playing_;
};

}  // namespace platform
