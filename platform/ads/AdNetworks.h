#pragma once
// The runtime's two ad networks, made on first use (AdNetworks::of(runtime)): by default the
// simulated ones, each configured from "ad-networks.json" in the persistent data folder (see
// AdNetworkSettings). After the per-frame work of every frame they are pumped with the
// frame's real (unscaled) seconds, so their callbacks arrive on the main loop and a video
// keeps playing while the game is paused or slowed down.
//
// Simulated videos close themselves when they end, as headless runs need; the window calls
// setVideosWaitForClose(true) before the networks are used, so a finished video waits for
// the overlay's close control. A real client can replace either network.

#include <filesystem>
#include <memory>

#include "engine/core/RuntimeSystem.h"
#include "platform/ads/FallbackNetwork.h"
#include "platform/ads/MediationNetwork.h"

namespace platform {

class AdNetworks final : public engine::RuntimeSystem {
  public:
    static constexpr engine::SystemSlot kSlot = engine::SystemSlot::AdNetworks;

    static AdNetworks& of(engine::Runtime& runtime);

    explicit AdNetworks(engine::Runtime& runtime);

    MediationNetwork& mediation() { return *mediation_; }
    FallbackNetwork& fallback() { return *fallback_; }
    // The settings file the simulated networks read.
    const std::filesystem::path& settingsFile() const { return settingsFile_; }

    // Makes the simulated networks afresh, their finished videos waiting for the close
    // control (true) or closing at once (false).
    void setVideosWaitForClose(bool wait);
    // A null network is refused with a warning and the current one stays.
    void setMediation(std::unique_ptr<MediationNetwork> network);
    void setFallback(std::unique_ptr<FallbackNetwork> network);

    void afterUpdate(engine::Runtime& runtime) override;

  private:
    std::filesystem::path settingsFile_;
    std::unique_ptr<MediationNetwork> mediation_;
    std::unique_ptr<FallbackNetwork> fallback_;
};

}  // namespace platform
