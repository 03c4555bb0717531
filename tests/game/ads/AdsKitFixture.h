#pragma once
// A code-built ad kit on a test runtime: the ad configuration and the bootstrap on one object,
// simulated networks that start at once, and the system's network state in the test's hands.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Json.h"
#include "engine/services/Application.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Preferences.h"
#include "game/ads/AdsInitilizer.h"
#include "game/ads/AssignAdIds_RZ.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/SimulatedFallbackNetwork.h"
#include "platform/ads/SimulatedMediationNetwork.h"
#include "platform/analytics/Analytics.h"
#include "platform/net/Connectivity.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/TempFolder.h"

namespace game::test {

// A wall clock that moves 1 ms at every read, from a fixed date.
struct SteppingClock {
    std::chrono::system_clock::time_point now =
        std::chrono::system_clock::time_point(std::chrono::seconds(1767225600));  // 2026-01-01
    std::chrono::system_clock::time_point operator()() {
        now += std::chrono::milliseconds(1);
        return now;
    }
};

class AdsKitFixture : public ::testing::Test {
  protected:
    // Small memory: a profile without ShowMaxAds; large: with it.
    static constexpr int kSmallMemory = 1024;
    static constexpr int kLargeMemory = 8192;

    // A fresh run of the game on the test's folder (what an earlier run stored is kept).
    void startRun(int memoryMB = kLargeMemory) {
        if (runtime)
            runtime->rt().prefs().save();
        kit = nullptr;
        ids = nullptr;
        runtime.reset();
        engine::RuntimeConfig config;
        config.app.deviceMemoryMB = memoryMB;
        runtime = std::make_unique<engine::test::TestRuntime>(folder.path(), std::move(config));
        platform::Connectivity::of(rt()).setSystemOnline([this] { return online; });
        platform::AdNetworks& networks = platform::AdNetworks::of(rt());
        networks.setMediation(
            std::make_unique<platform::SimulatedMediationNetwork>(instantStart()));
        networks.setFallback(std::make_unique<platform::SimulatedFallbackNetwork>(instantStart()));
    }

    // The kit's object; the ad configuration's creation runs when `active`.
    void makeKit(bool isForFamily = false) {
        kit = &rt().activeScene().createObject("AdsKit");
        kit->setActive(false);
        ids = kit->addComponent<AssignAdIds_RZ>();
        ids->clock = clock;
        ids->IsForFamily = isForFamily;
        bootstrap = kit->addComponent<AdsInitilizer>();
        kit->setActive(true);
    }

    void setOnline(bool value) {
        online = value;
        platform::Connectivity::of(rt()).setSystemOnline([this] { return online; });
    }

    void writeRemoteValues(const engine::Json& contents) {
        const std::filesystem::path file = platform::Analytics::of(rt()).remoteValuesFile();
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(engine::AtomicFile::write(file, contents.dump()));
    }

    void runSeconds(double seconds) { frames(static_cast<std::int64_t>(seconds * 60.0 + 0.5)); }
    void frames(std::int64_t n) { runtime->frames(n); }

    engine::Runtime& rt() { return runtime->rt(); }
    platform::SimulatedMediationNetwork& mediation() {
        return dynamic_cast<platform::SimulatedMediationNetwork&>(
            platform::AdNetworks::of(rt()).mediation());
    }
    platform::SimulatedFallbackNetwork& fallback() {
        return dynamic_cast<platform::SimulatedFallbackNetwork&>(
            platform::AdNetworks::of(rt()).fallback());
    }

    static platform::AdNetworkSettings instantStart() {
        platform::AdNetworkSettings settings;
        settings.initSeconds = 0.0;
        return settings;
    }

    engine::test::TempFolder folder{"ads"};
    SteppingClock clock;
    bool online = true;
    std::unique_ptr<engine::test::TestRuntime> runtime;
    engine::SceneObject* kit = nullptr;
    AssignAdIds_RZ* ids = nullptr;
    AdsInitilizer* bootstrap = nullptr;
};

}  // namespace game::test
