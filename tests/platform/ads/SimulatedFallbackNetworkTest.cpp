/*
 * Exercises the simulated fallback ad network in simulated time: the tests pump it frame by frame,
 * so nothing waits on a real clock. The fixture gives the network short timings, and each video's
 * handlers append short texts to one shared event list. A test initialises the network, loads a
 * video, shows it and compares that list, with pumping between the steps because results arrive on
 * later pumps. Other tests cover forced outcomes, loads made too early, and videos destroyed while
 * work is pending.
 */
#include "platform/ads/SimulatedFallbackNetwork.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdPlayback.h"

namespace platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class SimulatedFallbackNetworkTest : public ::testing::Test {
  protected:
    static AdNetworkSettings quick() {
        AdNetworkSettings s;
        s.initSeconds = 0.25;
        s.loadSeconds = 1.0;
        s.videoSeconds = 2.0;
        return s;
    }
    // Advances the network in whole frames. The 1e-9 margin absorbs rounding in the summed t: 0.25
    // s should take 15 frames, and a sum landing just under 0.25 would otherwise add a sixteenth.
    static void run(FallbackNetwork& n, double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame)
            n.pump(kFrame);
    }
    // The tag goes in front of each recorded text, so a test with two videos can tell their events
    // apart in the shared list.
    std::unique_ptr<RewardedVideoAd> video(FallbackNetwork& n, const std::string& tag = "") {
        auto v = n.createRewardedVideo("unit");
        RewardedVideoAd::Events& e = v->events();
        e.loaded = [this, tag] { events.push_back(tag + "loaded"); };
        e.failedToLoad = [this, tag](const AdError& error) {
            events.push_back(tag + "failed " + error.text());
        };
        e.opening = [this, tag] { events.push_back(tag + "opening"); };
        e.userEarnedReward = [this, tag](const AdReward& r) {
            events.push_back(tag + "reward " + r.label);
        };
        e.closed = [this, tag] { events.push_back(tag + "closed"); };
        return v;
    }
    void initialise(SimulatedFallbackNetwork& n) {
        bool done = false;
        n.initialize([&] { done = true; });
        // Completion has to wait for a pump; a callback made from inside initialize() fails here.
        EXPECT_FALSE(done);
        run(n, 0.25);
        ASSERT_TRUE(done);
        ASSERT_TRUE(n.isInitialized());
    }

    std::vector<std::string> events;
};

TEST_F(SimulatedFallbackNetworkTest, ALoadedVideoOpensPlaysRewardsAndCloses) {
    SimulatedFallbackNetwork network(quick());
    initialise(network);
    auto v = video(network);
    v->load(AdRequest().addExtra("npa", "1"));
    run(network, 1.0);
    ASSERT_TRUE(v->isLoaded());
    v->show();
    ASSERT_NE(network.playback(), nullptr);
    // Half of the 2.0 s video has played, so neither the reward nor the close may have been
    // reported yet.
    run(network, 1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening"}));
    // Brings the playing time to about 2.1 s, just past the 2.0 s length. The full list comparison
    // also fixes the order: reward first, then closed.
    run(network, 1.1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "reward coins", "closed"}));
    EXPECT_EQ(network.playback(), nullptr);
    EXPECT_FALSE(v->isLoaded());
}

TEST_F(SimulatedFallbackNetworkTest, EachLoadKeepsTheNpaExtraAndTheUnderAgeTagOfItsTime) {
    SimulatedFallbackNetwork network(quick());
    initialise(network);
    network.setRequestConfiguration({.tagForUnderAgeOfConsent = true});
    auto a = video(network);
    a->load(AdRequest().addExtra("npa", "1"));
    // The setting changes after the first load, so loads[0] still reading true shows that each
    // record holds the value from its own load() call. No pump is needed, as requests are recorded
    // at once.
    network.setRequestConfiguration({.tagForUnderAgeOfConsent = false});
    auto b = video(network);
    b->load(AdRequest().addExtra("npa", "0"));
    const auto& loads = network.loadRequests();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].request.extra("npa"), "1");
    EXPECT_EQ(loads[0].tagForUnderAgeOfConsent, true);
    EXPECT_EQ(loads[1].request.extra("npa"), "0");
    EXPECT_EQ(loads[1].tagForUnderAgeOfConsent, false);
    EXPECT_EQ(loads[1].unitId, "unit");
}

TEST_F(SimulatedFallbackNetworkTest, TheTestDecidesFillsAndDisplayFailures) {
    SimulatedFallbackNetwork network(quick());
    initialise(network);
    // Forces one load only: the second load below is expected to fill without another call.
    network.forceNextLoad(false);
    auto v = video(network);
    v->load(AdRequest());
    run(network, 1.0);
    EXPECT_EQ(events, std::vector<std::string>{"failed 204: No fill"});
    EXPECT_FALSE(v->isLoaded());
    v->load(AdRequest());  // after a failure the same object may load again
    run(network, 1.0);
    ASSERT_TRUE(v->isLoaded());
    network.forceNextDisplay(true);
    v->show();
    EXPECT_EQ(network.playback(), nullptr);
    // A display failure leaves no playback behind, yet the video still reports closed on the next
    // pump, so code waiting for the close is released.
    network.pump(kFrame);
    EXPECT_EQ(events.back(), "closed");
}

TEST_F(SimulatedFallbackNetworkTest, ADestroyedOrDroppedVideoGetsNoMoreEvents) {
    SimulatedFallbackNetwork network(quick());
    initialise(network);
    auto a = video(network, "a ");
    auto b = video(network, "b ");
    EXPECT_EQ(network.liveVideos(), 2);
    a->load(AdRequest());
    b->load(AdRequest());
    // Both loads are still pending here. One video is ended by destroy() while its object lives
    // on, the other by deleting the object; each way must take it off the live count and cancel
    // its events.
    a->destroy();
    b.reset();
    EXPECT_EQ(network.liveVideos(), 0);
    // Twice the 1.0 s load time, so a load that had survived would have reported by now.
    run(network, 2.0);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(a->isLoaded());
}

TEST_F(SimulatedFallbackNetworkTest, DestroyingTheVideoFromItsRewardHandlerIsSafe) {
    SimulatedFallbackNetwork network(quick());
    initialise(network);
    std::unique_ptr<RewardedVideoAd> current = video(network);
    // Replaces the recording handler for this first video. It destroys and frees the video whose
    // event is being delivered, so the network must cope with that object vanishing before its
    // close is due.
    current->events().userEarnedReward = [&](const AdReward&) {
        events.push_back("reward");
        current->destroy();
        current = video(network, "next ");  // the old object goes here
        current->load(AdRequest());
    };
    current->load(AdRequest());
    run(network, 1.0);
    current->show();
    // The first video ends after 2.0 s, and the replacement's load, started in the reward handler,
    // needs 1.0 s more. 3.5 s covers both with half a second to spare.
    run(network, 3.5);
    // The destroyed object's close is not reported; the new one has loaded.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "reward", "next loaded"}));
    EXPECT_EQ(network.playback(), nullptr);
}

TEST_F(SimulatedFallbackNetworkTest, ALoadBeforeInitialisationFails) {
    SimulatedFallbackNetwork network(quick());
    auto v = video(network);
    v->load(AdRequest());
    network.pump(kFrame);
    EXPECT_EQ(events, std::vector<std::string>{"failed 3: The network is not initialised"});
}

}  // namespace
}  // namespace platform
