#pragma once
// A rewarded video object of the simulated fallback network: a handle onto its state in the
// simulation. It owns that state, so when the object goes its pending events go with it.

#include <memory>
#include <string>

#include "platform/ads/FallbackSimulation.h"
#include "platform/ads/RewardedVideoAd.h"

namespace platform {

class SimulatedRewardedVideoAd final : public RewardedVideoAd {
  public:
    SimulatedRewardedVideoAd(std::weak_ptr<FallbackSimulation> simulation,
                             std::shared_ptr<FallbackSimulation::Video> video);

    const std::string& unitId() const override { return video_->unitId; }
    Events& events() override { return video_->events; }
    void load(const AdRequest& request) override;
    bool isLoaded() const override;
    void show() override;
    void destroy() override { video_->destroyed = true; }

  private:
    std::weak_ptr<FallbackSimulation> simulation_;
    std::shared_ptr<FallbackSimulation::Video> video_;
};

}  // namespace platform
