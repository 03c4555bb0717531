#pragma once
// The fallback network as a simulation configured by AdNetworkSettings: initialisation
// completes after initSeconds; a video object's load fills (loaded) or fails (failedToLoad
// with loadError) after loadSeconds by the seeded dice; show() opens it at the next pump
// (opening; or, by displayFailureRate, it is not shown and closed is reported) and it plays
// for videoSeconds; at its end the reward is earned, and closing it reports closed.
// A load before initialisation has finished fails.
//
// For tests: forceNextLoad()/forceNextDisplay() decide the coming outcomes, and every load is
// kept with the request's extras and the under-age tag in effect when it was made.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/FallbackNetwork.h"

namespace platform {

class FallbackSimulation;

class SimulatedFallbackNetwork final : public FallbackNetwork {
  public:
    static constexpr int kNotInitializedCode = 3;

    struct LoadRequest {
        std::string unitId;
        AdRequest request;
        std::optional<bool> tagForUnderAgeOfConsent;
    };

    explicit SimulatedFallbackNetwork(AdNetworkSettings settings = {},
                                      bool closeWhenFinished = true);
    ~SimulatedFallbackNetwork() override;

    void initialize(std::function<void()> onComplete) override;
    bool isInitialized() const override;
    void setRequestConfiguration(const RequestConfiguration& configuration) override;
    const RequestConfiguration& requestConfiguration() const override;
    std::unique_ptr<RewardedVideoAd> createRewardedVideo(const std::string& unitId) override;
    void pump(double realDeltaSeconds) override;
    const AdPlayback* playback() const override;
    bool closeVideo() override;

    void forceNextLoad(bool fills);
    void forceNextDisplay(bool fails);
    const std::vector<LoadRequest>& loadRequests() const;
    // Video objects made and not yet destroyed or gone.
    int liveVideos() const;
    const AdNetworkSettings& settings() const;

  private:
    // Shared with the video objects it made, so either may go first.
    std::shared_ptr<FallbackSimulation> simulation_;
};

}  // namespace platform
