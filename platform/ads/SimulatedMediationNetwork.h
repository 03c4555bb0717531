#pragma once
// The mediation network as a simulation that behaves like the real one, configured by
// AdNetworkSettings: initialisation completes after initSeconds, a load fills (loaded) or not
// (loadFailed with loadError) after loadSeconds by the seeded dice, a show of a ready video
// fails (displayFailed) by chance or is displayed at the next pump and plays for videoSeconds;
// when it ends the reward is received (and the revenue paid), and closing it reports hidden.
// A load asked for before initialisation has finished fails at the next pump.
//
// For tests: forceNextLoad()/forceNextDisplay() decide the coming outcomes regardless of the
// dice, and the settings it was given are in effect as they are (a fillRate of 0 never fills).
// What the game set (consent, age, key) and every load asked for can be read back.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdDice.h"
#include "platform/ads/AdEventQueue.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdPlayback.h"
#include "platform/ads/MediationNetwork.h"

namespace platform {

class SimulatedMediationNetwork final : public MediationNetwork {
  public:
    static constexpr const char* kNetworkName = "mediation";
    static constexpr int kNotInitializedCode = -1;
    static constexpr int kNotReadyCode = -24;
    static constexpr int kDisplayFailedCode = -23;

    // closeWhenFinished: a finished video closes itself (headless runs).
    explicit SimulatedMediationNetwork(AdNetworkSettings settings = {},
                                       bool closeWhenFinished = true);

    void setHasUserConsent(bool consent) override { consent_ = consent; }
    void setIsAgeRestrictedUser(bool restricted) override { ageRestricted_ = restricted; }
    void setSdkKey(const std::string& key) override { sdkKey_ = key; }
    void setInitializedHandler(std::function<void()> handler) override;
    void initializeSdk() override;
    bool isInitialized() const override { return initialized_; }
    MediationRewardedEvents& rewardedEvents() override { return events_; }
    void loadRewardedAd(const std::string& unitId) override;
    bool isRewardedAdReady(const std::string& unitId) const override;
    void showRewardedAd(const std::string& unitId) override;
    void pump(double realDeltaSeconds) override;
    const AdPlayback* playback() const override { return playback_ ? &*playback_ : nullptr; }
    bool closeVideo() override;
    void clickVideo() override;

    // Test controls: the next load fills (true) or fails (false); the next show fails or not.
    void forceNextLoad(bool fills) { forcedLoads_.push_back(fills); }
    void forceNextDisplay(bool fails) { forcedDisplays_.push_back(fails); }

    // What the game set, as the network holds it.
    std::optional<bool> hasUserConsent() const { return consent_; }
    std::optional<bool> isAgeRestrictedUser() const { return ageRestricted_; }
    const std::string& sdkKey() const { return sdkKey_; }
    // Every load asked for that was not merged into another, in order.
    struct LoadRequest {
        std::string unitId;
        std::optional<bool> consent;
        std::optional<bool> ageRestricted;
    };
    const std::vector<LoadRequest>& loadRequests() const { return loads_; }
    const AdNetworkSettings& settings() const { return settings_; }

  private:
    enum class UnitState { Idle, Loading, Ready };

    AdInfo info(const std::string& unitId) const;
    void finishLoad(const std::string& unitId);
    void videoEnded();

    AdNetworkSettings settings_;
    bool closeWhenFinished_;
    AdDice dice_;
    AdEventQueue queue_;
    MediationRewardedEvents events_;
    std::function<void()> initializedHandler_;
    bool initializing_ = false;
    bool initialized_ = false;
    std::optional<bool> consent_;
    std::optional<bool> ageRestricted_;
    std::string sdkKey_;
    std::map<std::string, UnitState> units_;
    std::vector<LoadRequest> loads_;
    std::deque<bool> forcedLoads_;
    std::deque<bool> forcedDisplays_;
    std::optional<AdPlayback> playback_;
    std::string playingUnit_;
    // Events promised for the video on screen are dropped when it is gone.
    std::shared_ptr<int> playbackToken_;
};

}  // namespace platform
