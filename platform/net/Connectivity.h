#pragma once
// The runtime's connectivity service, made on first use (Connectivity::of(runtime)). It reads
// "network.json" from the persistent data folder (NetworkSettings), answers whether the
// internet is reachable (Reachability: the --offline flag, then the setting, then the
// system's network state) and pings the configured address (Pinger, with the setting's port
// and time-out).
//
// After the per-frame work of every frame it advances the pings by the frame's real seconds
// (so a ping times out while the game is paused) and delivers their completions; once a
// second of real time, and when the flag changes, it copies the reachability into the
// application (Application::internetReachability), which is what game code asks.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/RuntimeSystem.h"
#include "platform/net/NetworkSettings.h"
#include "platform/net/Pinger.h"
#include "platform/net/Reachability.h"

namespace platform {

class Connectivity final : public engine::RuntimeSystem {
  public:
    static constexpr engine::SystemSlot kSlot = engine::SystemSlot::Connectivity;

    static constexpr double kRefreshSeconds = 1.0;

    static Connectivity& of(engine::Runtime& runtime);

    explicit Connectivity(engine::Runtime& runtime);

    const NetworkSettings& settings() const { return settings_; }
    // The command line's --offline.
    void setOfflineFlag(bool offline);
    bool offlineFlag() const { return offlineFlag_; }
    const Reachability& reachability() const { return *reachability_; }
    // A test's stand-in for the system's network state; empty: the machine's own.
    void setSystemOnline(std::function<bool()> systemOnline);

    // Pings the configured address; the completion comes from a later frame.
    void ping(Pinger::Completion done) { pinger_->start(settings_.pingAddress, std::move(done)); }
    // Pings another address the same way.
    void ping(const std::string& address, Pinger::Completion done) {
        pinger_->start(address, std::move(done));
    }
    // Replaces the pinger (for tests: other options); pings under way are dropped.
    void setPingOptions(const Pinger::Options& options);

    void afterUpdate(engine::Runtime& runtime) override;

  private:
    void rebuild();
    void publish();

    engine::Runtime& runtime_;
    NetworkSettings settings_;
    bool offlineFlag_ = false;
    std::function<bool()> systemOnline_;
    std::unique_ptr<Reachability> reachability_;
    std::unique_ptr<Pinger> pinger_;
    double sincePublish_ = 0.0;
};

}  // namespace platform
