/*
 * Drives the mediation and fallback networks through a test runtime, whose frames advance their
 * timers. The networks are fetched from the runtime, started, and then given enough frames for
 * each stage to finish: initialising, loading and playing.
 */
#include "platform/ads/AdNetworks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/services/Application.h"
#include "platform/ads/AdPlayback.h"
#include "platform/ads/SimulatedMediationNetwork.h"
#include "tests/engine/core/TestRuntime.h"

namespace platform {
namespace {

TEST(AdNetworksTest, TheNetworksRunOnTheFramesRealTimeAlsoWhileTheGameIsPaused) {
    engine::test::TestRuntime rt;
    AdNetworks& ads = AdNetworks::of(rt.rt());
    std::vector<std::string> events;
    ads.mediation().setInitializedHandler([&] { events.push_back("mediation ready"); });
    ads.mediation().initializeSdk();
    ads.fallback().initialize([&] { events.push_back("fallback ready"); });
    // With game time stopped, only real time can bring the two callbacks.
    rt->time().setTimeScale(0.0);
    rt.frames(30);  // 0.5 s of real time: the default initialisation time
    EXPECT_EQ(events, (std::vector<std::string>{"mediation ready", "fallback ready"}));
}

TEST(AdNetworksTest, TheSimulatedNetworksReadTheirSettingsFromTheDataFolder) {
    engine::test::TestRuntime rt;
    // The file is in place before the networks are first fetched from this runtime.
    std::ofstream(rt->app().persistentDataPath() / "ad-networks.json")
        << R"({"mediation": {"videoSeconds": 4, "fillRate": 0}})";
    AdNetworks& ads = AdNetworks::of(rt.rt());
    EXPECT_EQ(ads.settingsFile(), rt->app().persistentDataPath() / "ad-networks.json");
    // The settings are reached through the simulated class, so the cast also checks which
    // implementation the runtime supplies.
    auto* mediation = dynamic_cast<SimulatedMediationNetwork*>(&ads.mediation());
    ASSERT_NE(mediation, nullptr);
    EXPECT_DOUBLE_EQ(mediation->settings().videoSeconds, 4.0);
    EXPECT_DOUBLE_EQ(mediation->settings().fillRate, 0.0);
}

TEST(AdNetworksTest, InTheWindowAFinishedVideoWaitsForTheCloseControl) {
    engine::test::TestRuntime rt;
    AdNetworks& ads = AdNetworks::of(rt.rt());
    ads.setVideosWaitForClose(true);
    MediationNetwork& mediation = ads.mediation();
    mediation.initializeSdk();
    rt.frames(30);
    mediation.loadRewardedAd("u");
    // One second of frames at 60 a second lets the load finish; showing comes only after the ad
    // reports ready.
    rt.frames(60);
    ASSERT_TRUE(mediation.isRewardedAdReady("u"));
    mediation.showRewardedAd("u");
    // 15 seconds at 60 frames, plus one frame to pass the end. The playback must still exist then,
    // closable, until closeVideo ends it.
    rt.frames(15 * 60 + 1);
    ASSERT_NE(mediation.playback(), nullptr);
    EXPECT_TRUE(mediation.playback()->closable());
    EXPECT_TRUE(mediation.closeVideo());
}

}  // namespace
}  // namespace platform
