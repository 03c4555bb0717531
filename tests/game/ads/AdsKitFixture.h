#pragma once
// A code-built ad kit on a test runtime: the ad configuration, the bootstrap, the two network
// adapters, the connectivity check and the rewarded-video service on one object, simulated
// networks that start at once, and the system's network state in the test's hands. Pings are
// held for the test to answer (answerPings), so no test sends one across the network.
//
// recordTimeline() puts the ad reports, the outcome messages a requester receives, its events
// and the toasts into one list in the order they happen ("choice:MaxRequested", "ad:Request",
// "message:RewardedVideoFailed", "success", "failed", "toast:Sorry,No Video Available").

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Json.h"
#include "engine/services/Application.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Preferences.h"
#include "game/ads/AdsInitilizer.h"
#include "game/ads/AssignAdIds_RZ.h"
#include "game/ads/CheckInternetConnectivity_RZ.h"
#include "game/ads/IntiizeLovin_RZ.h"
#include "game/ads/IntitializeAdmobAds_RZ.h"
#include "game/ads/RewardVideoAdCaller_RZ.h"
#include "game/ads/WatchRewardedVideoAd_RZ.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/SimulatedFallbackNetwork.h"
#include "platform/ads/SimulatedMediationNetwork.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/ParameterEventService.h"
#include "platform/net/Connectivity.h"
#include "platform/toast/ToastSink.h"
#include "platform/toast/Toasts.h"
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

// The "Ads" reports of the parameter-event service as timeline entries: "ad:<action>" for an ad
// event, "choice:<step>" for a network-choice report.
class TimelineParameters final : public platform::ParameterEventService {
  public:
    explicit TimelineParameters(std::vector<std::string>& timeline) : timeline_(timeline) {}
    void logEvent(const std::string& name, const platform::ParameterMap& parameters) override {
        if (name != "Ads" || parameters.size() != 1) {
            timeline_.push_back("other:" + name);
            return;
        }
        const platform::ParameterEntry& entry = parameters.entries()[0];
        if (const auto* nested = std::get_if<platform::ParameterMap>(&entry.value)) {
            const auto& step = std::get<std::string>(nested->entries().at(0).value);
            timeline_.push_back("choice:" + step);
        } else {
            timeline_.push_back("ad:" + std::get<std::string>(entry.value));
        }
    }

  private:
    std::vector<std::string>& timeline_;
};

class TimelineToasts final : public platform::ToastSink {
  public:
    std::vector<std::string>* timeline = nullptr;
    void shown(const platform::Toast& toast) override {
        if (timeline)
            timeline->push_back("toast:" + toast.text);
    }
};

// Records the outcome messages its object receives.
class MessageRecorder : public engine::Component {
    KORVANE_COMPONENT(MessageRecorder)

  public:
    std::vector<std::string>* timeline = nullptr;

    static void describe(engine::ComponentTypeBuilder<MessageRecorder>& t) {
        t.operation("VideoWatches", &MessageRecorder::VideoWatches)
            .operation("RewardedVideoFailed", &MessageRecorder::RewardedVideoFailed);
    }
    void VideoWatches() { timeline->push_back("message:VideoWatches"); }
    void RewardedVideoFailed() { timeline->push_back("message:RewardedVideoFailed"); }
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
        bootstrap = nullptr;
        lovin = nullptr;
        admob = nullptr;
        check = nullptr;
        service = nullptr;
        pings.clear();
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

    // Networks whose loads fill or never do; `closeWhenFinished` false: a finished video
    // waits for closeVideo().
    void useNetworks(bool mediationFills, bool fallbackFills, bool closeWhenFinished = true) {
        platform::AdNetworkSettings mediationSettings = instantStart();
        mediationSettings.fillRate = mediationFills ? 1.0 : 0.0;
        platform::AdNetworkSettings fallbackSettings = instantStart();
        fallbackSettings.fillRate = fallbackFills ? 1.0 : 0.0;
        useNetworks(mediationSettings, fallbackSettings, closeWhenFinished);
    }
    void useNetworks(const platform::AdNetworkSettings& mediationSettings,
                     const platform::AdNetworkSettings& fallbackSettings,
                     bool closeWhenFinished = true) {
        platform::AdNetworks& networks = platform::AdNetworks::of(rt());
        networks.setMediation(std::make_unique<platform::SimulatedMediationNetwork>(
            mediationSettings, closeWhenFinished));
        networks.setFallback(std::make_unique<platform::SimulatedFallbackNetwork>(
            fallbackSettings, closeWhenFinished));
    }

    // See the header comment; call after startRun().
    void recordTimeline() {
        platform::Analytics::of(rt()).setParameterService(
            std::make_unique<TimelineParameters>(timeline));
        toastSink.timeline = &timeline;
        platform::Toasts::of(rt()).setSink(&toastSink);
    }

    // The kit's object; the ad configuration's creation runs when `active`.
    void makeKit(bool isForFamily = false) {
        kit = &rt().activeScene().createObject("AdsKit");
        kit->setActive(false);
        ids = kit->addComponent<AssignAdIds_RZ>();
        ids->clock = clock;
        ids->IsForFamily = isForFamily;
        bootstrap = kit->addComponent<AdsInitilizer>();
        lovin = kit->addComponent<IntiizeLovin_RZ>();
        admob = kit->addComponent<IntitializeAdmobAds_RZ>();
        check = kit->addComponent<CheckInternetConnectivity_RZ>();
        check->pingSender = [this](const std::string&,
                                   CheckInternetConnectivity_RZ::PingCompletion done) {
            pings.push_back(std::move(done));
        };
        service = kit->addComponent<WatchRewardedVideoAd_RZ>();
        kit->setActive(true);
    }

    // The kit, started: the bootstrap's second has passed and both networks have had time to
    // load their first video (loads take 1 s). The service has had its first frame.
    void makeStartedKit(bool isForFamily = false) {
        makeKit(isForFamily);
        bootstrap->CallAdsNow();
        runSeconds(3.0);
    }

    // A button-side requester on its own object, its events and messages on the timeline.
    RewardVideoAdCaller_RZ* makeRequester(int rewardInteger = 0) {
        engine::SceneObject& object = rt().activeScene().createObject("Requester");
        // First, so a message is on the timeline before what the requester does with it.
        object.addComponent<MessageRecorder>()->timeline = &timeline;
        auto* requester = object.addComponent<RewardVideoAdCaller_RZ>();
        requester->RewardInteger = rewardInteger;
        requester->OnWatchVideoSuccess.addListener([this] { timeline.push_back("success"); });
        requester->OnWatchVideoFailed.addListener([this] { timeline.push_back("failed"); });
        return requester;
    }

    // Answers every ping asked for so far with a round trip of `milliseconds`.
    void answerPings(int milliseconds) {
        std::vector<CheckInternetConnectivity_RZ::PingCompletion> waiting = std::move(pings);
        pings.clear();
        for (auto& done : waiting) {
            platform::PingResult ping;
            ping.address = "192.0.2.1";
            ping.answered = true;
            ping.milliseconds = milliseconds;
            done(ping);
        }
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
    // Before the runtime, whose services hold them.
    std::vector<std::string> timeline;
    TimelineToasts toastSink;
    bool online = true;
    std::unique_ptr<engine::test::TestRuntime> runtime;
    engine::SceneObject* kit = nullptr;
    AssignAdIds_RZ* ids = nullptr;
    AdsInitilizer* bootstrap = nullptr;
    IntiizeLovin_RZ* lovin = nullptr;
    IntitializeAdmobAds_RZ* admob = nullptr;
    CheckInternetConnectivity_RZ* check = nullptr;
    WatchRewardedVideoAd_RZ* service = nullptr;
    std::vector<CheckInternetConnectivity_RZ::PingCompletion> pings;
};

}  // namespace game::test
