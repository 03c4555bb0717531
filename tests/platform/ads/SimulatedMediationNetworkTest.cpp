/*
 * Exercises the simulated mediation network, whose events are set on the network itself and carry
 * the ad unit's id, rather than on separate video objects. The fixture turns those events into
 * texts in one list, and the tests pump simulated frames and compare the list with what they
 * expect. The usual path is listen, initialise, load, show, with enough pumping after each request
 * for its result to arrive. The tests also cover forced and random outcomes, the two ways a
 * finished video closes, and the privacy values stored with each load.
 */
#include "platform/ads/SimulatedMediationNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kUnit = "rewarded-unit";

// A network with quick, certain timings and a recorder of every event in order.
class SimulatedMediationNetworkTest : public ::testing::Test {
  protected:
    // Sets the three timings the tests count on; the remaining settings keep their defaults, and a
    // test that needs another fill rate or seed changes the returned copy.
    static AdNetworkSettings quick() {
        AdNetworkSettings s;
        s.initSeconds = 0.5;
        s.loadSeconds = 1.0;
        s.videoSeconds = 3.0;
        return s;
    }

    // Call this before the steps whose events a test compares. Load results and failures are
    // recorded with their details, the others mostly as a bare word. std::to_string writes six
    // decimals, so a revenue of 0.01 is recorded as "revenue 0.010000".
    void listen(SimulatedMediationNetwork& n) {
        MediationRewardedEvents& e = n.rewardedEvents();
        e.loaded = [this](const std::string& u, const AdInfo&) { events.push_back("loaded " + u); };
        e.loadFailed = [this](const std::string&, const AdError& error) {
            events.push_back("load failed " + error.text());
        };
        e.displayFailed = [this](const std::string&, const AdError& error, const AdInfo&) {
            events.push_back("display failed " + error.text());
        };
        e.displayed = [this](const std::string&, const AdInfo&) { events.push_back("displayed"); };
        e.clicked = [this](const std::string&, const AdInfo&) { events.push_back("clicked"); };
        e.hidden = [this](const std::string&, const AdInfo&) { events.push_back("hidden"); };
        e.rewardReceived = [this](const std::string&, const AdReward&, const AdInfo&) {
            events.push_back("reward");
        };
        e.revenuePaid = [this](const std::string&, const AdInfo& info) {
            events.push_back("revenue " + std::to_string(info.revenue));
        };
    }

    // Runs whole frames for about `seconds` of real time.
    static void run(SimulatedMediationNetwork& n, double seconds) {
        // The margin keeps rounding in t from adding a frame: 0.5 s is 30 steps of 1/60 s, even if
        // their sum comes out a hair below 0.5.
        for (double t = 0; t < seconds - 1e-9; t += kFrame)
            n.pump(kFrame);
    }

    // Records "initialised" itself, so that text is in the list after this call even in tests that
    // never call listen().
    void initialise(SimulatedMediationNetwork& n) {
        n.setInitializedHandler([this] { events.push_back("initialised"); });
        n.setSdkKey("sdk-key");
        n.initializeSdk();
        run(n, 0.5);
        ASSERT_TRUE(n.isInitialized());
    }

    std::vector<std::string> events;
};

TEST_F(SimulatedMediationNetworkTest, InitialisationCompletesOnThePumpAfterItsTime) {
    SimulatedMediationNetwork network(quick());
    network.setInitializedHandler([this] { events.push_back("initialised"); });
    network.initializeSdk();
    EXPECT_TRUE(events.empty());  // never from inside the call
    // 0.45 s is 27 frames, short of the 30 that initialisation takes; the 6 frames of the next run
    // carry it past 0.5 s.
    run(network, 0.45);
    EXPECT_FALSE(network.isInitialized());
    run(network, 0.1);
    EXPECT_TRUE(network.isInitialized());
    EXPECT_EQ(events, std::vector<std::string>{"initialised"});
    network.initializeSdk();
    // Twice the initialisation time, so a repeated start would have shown up as a second event.
    run(network, 1.0);
    EXPECT_EQ(events.size(), 1u);  // once
}

TEST_F(SimulatedMediationNetworkTest, AShownVideoIsDisplayedPlaysForItsLengthThenRewardsAndHides) {
    SimulatedMediationNetwork network(quick());
    listen(network);
    initialise(network);
    network.loadRewardedAd(kUnit);
    EXPECT_FALSE(network.isRewardedAdReady(kUnit));
    run(network, 1.0);
    ASSERT_TRUE(network.isRewardedAdReady(kUnit));
    network.showRewardedAd(kUnit);
    EXPECT_FALSE(network.isRewardedAdReady(kUnit));  // used up
    // The playback exists as soon as the show call returns, while the displayed and revenue events
    // are checked only after the next pump.
    ASSERT_NE(network.playback(), nullptr);
    EXPECT_TRUE(network.playback()->playing());
    network.pump(kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"initialised", "loaded rewarded-unit", "displayed",
                                                "revenue 0.010000"}));
    // The pump that delivers the displayed event already counts as playing time, so one frame is
    // gone from the 3.0 s.
    EXPECT_NEAR(network.playback()->secondsLeft(), 3.0 - kFrame, 1e-9);
    // One frame plus 174 makes 175 of the video's 180 frames, so it is still playing. The 12
    // frames run next take it past the end.
    run(network, 2.9);
    EXPECT_EQ(events.size(), 4u);  // still playing
    run(network, 0.2);
    EXPECT_EQ(network.playback(), nullptr);  // headless: closed by itself at its end
    EXPECT_EQ(events.back(), "hidden");
    // The reward has to come before the hide, so a game can still grant it while handling the end
    // of the video.
    EXPECT_EQ(events[events.size() - 2], "reward");
}

TEST_F(SimulatedMediationNetworkTest, InTheWindowAFinishedVideoWaitsForTheCloseControl) {
    // With closeWhenFinished off the network stops at the finished video and leaves the closing to
    // closeVideo().
    SimulatedMediationNetwork network(quick(), /*closeWhenFinished=*/false);
    listen(network);
    initialise(network);
    network.loadRewardedAd(kUnit);
    run(network, 1.0);
    network.showRewardedAd(kUnit);
    run(network, 1.0);
    // The refusal must also leave the video running: the checks further down expect it to reach
    // its end as usual.
    EXPECT_FALSE(network.closeVideo());  // not closable while it plays
    network.clickVideo();
    // Total playing time is now about 3.1 s, past the 3.0 s length. The time left must then read
    // 0, not -0.1.
    run(network, 2.1);
    ASSERT_NE(network.playback(), nullptr);
    EXPECT_TRUE(network.playback()->finished());
    EXPECT_TRUE(network.playback()->closable());
    EXPECT_DOUBLE_EQ(network.playback()->secondsLeft(), 0.0);
    // The reward is earned when the video finishes, not when it is closed.
    EXPECT_EQ(events.back(), "reward");
    EXPECT_TRUE(network.closeVideo());
    EXPECT_EQ(network.playback(), nullptr);
    // No pump lies between closeVideo() and this check, so the hidden event is expected by the
    // time the call returns.
    EXPECT_EQ(events.back(), "hidden");
    EXPECT_NE(std::find(events.begin(), events.end(), "clicked"), events.end());
}

// One row of the load outcome table. forcedFill counts only when forced is true; otherwise
// fillRate alone decides.
struct OutcomeCase {
    const char* label;
    double fillRate;
    bool forced;
    bool forcedFill;
    std::string expected;
};

TEST_F(SimulatedMediationNetworkTest, ALoadFillsOrFailsBySettingOrByTheTest) {
    // Rates of 1.0 and 0.0 make the outcome certain. The forced rows each go against their rate,
    // so they pass only if the forced value wins.
    const std::vector<OutcomeCase> cases = {
        {"always fills", 1.0, false, false, "loaded rewarded-unit"},
        {"never fills", 0.0, false, false, "load failed 204: No fill"},
        {"forced to fail", 1.0, true, false, "load failed 204: No fill"},
        {"forced to fill", 0.0, true, true, "loaded rewarded-unit"},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The list is shared by the whole test, so it is emptied before each row gets its own new
        // network.
        events.clear();
        AdNetworkSettings s = quick();
        s.fillRate = c.fillRate;
        SimulatedMediationNetwork network(s);
        listen(network);
        initialise(network);
        if (c.forced)
            network.forceNextLoad(c.forcedFill);
        network.loadRewardedAd(kUnit);
        run(network, 1.0);
        EXPECT_EQ(events.back(), c.expected);
        EXPECT_EQ(network.isRewardedAdReady(kUnit), c.expected.starts_with("loaded"));
    }
}

TEST_F(SimulatedMediationNetworkTest, ASecondLoadWhileOneIsUnderWayIsMerged) {
    SimulatedMediationNetwork network(quick());
    listen(network);
    initialise(network);
    network.loadRewardedAd(kUnit);
    // The second request comes halfway through the first. As a separate load it would finish 1.5 s
    // after the start, and the test runs to 2.5 s, long enough to see a second "loaded".
    run(network, 0.5);
    network.loadRewardedAd(kUnit);
    run(network, 2.0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "loaded rewarded-unit"), 1);
    EXPECT_EQ(network.loadRequests().size(), 1u);
}

TEST_F(SimulatedMediationNetworkTest, ShowingWithoutAReadyVideoOrAFailedDisplayReportsIt) {
    SimulatedMediationNetwork network(quick());
    listen(network);
    initialise(network);
    // Nothing has been loaded, which must give a different error code from a ready video that
    // fails to display: -24 here, -23 below.
    network.showRewardedAd(kUnit);
    network.pump(kFrame);
    EXPECT_EQ(events.back(), "display failed -24: No ad is ready");
    network.loadRewardedAd(kUnit);
    run(network, 1.0);
    network.forceNextDisplay(true);
    network.showRewardedAd(kUnit);
    network.pump(kFrame);
    EXPECT_EQ(events.back(), "display failed -23: Display failed");
    // A failed display must not leave a playback that looks as if it were running.
    EXPECT_EQ(network.playback(), nullptr);
}

TEST_F(SimulatedMediationNetworkTest, ALoadBeforeInitialisationFails) {
    SimulatedMediationNetwork network(quick());
    listen(network);
    network.loadRewardedAd(kUnit);
    // The failure may not be reported from inside loadRewardedAd(), only by the pump that follows.
    EXPECT_TRUE(events.empty());
    network.pump(kFrame);
    EXPECT_EQ(events, std::vector<std::string>{"load failed -1: SDK not initialised"});
}

TEST_F(SimulatedMediationNetworkTest, LoadsCarryThePrivacySettingsInEffectWhenAsked) {
    SimulatedMediationNetwork network(quick());
    initialise(network);
    // Changed between two loads of different units, so each record must show the values from the
    // moment of its own request. Neither load needs a pump to be recorded.
    network.setHasUserConsent(false);
    network.loadRewardedAd("a");
    network.setHasUserConsent(true);
    network.setIsAgeRestrictedUser(true);
    network.loadRewardedAd("b");
    ASSERT_EQ(network.loadRequests().size(), 2u);
    EXPECT_EQ(network.loadRequests()[0].consent, false);
    // The age setting had not been made when "a" was requested, and the record keeps "not set"
    // apart from false.
    EXPECT_EQ(network.loadRequests()[0].ageRestricted, std::nullopt);
    EXPECT_EQ(network.loadRequests()[1].consent, true);
    EXPECT_EQ(network.loadRequests()[1].ageRestricted, true);
    EXPECT_EQ(network.sdkKey(), "sdk-key");
}

TEST_F(SimulatedMediationNetworkTest, TheSameSeedRepeatsTheSameFills) {
    AdNetworkSettings s = quick();
    s.fillRate = 0.5;
    s.seed = 42;
    // Plays one whole series on a new network and returns which of the 20 loads filled. Both calls
    // use the same settings and seed, so the two series must match entry by entry.
    auto outcomes = [&] {
        std::vector<bool> fills;
        SimulatedMediationNetwork network(s);
        initialise(network);
        for (int i = 0; i < 20; ++i) {
            network.loadRewardedAd(kUnit);
            run(network, 1.0);
            fills.push_back(network.isRewardedAdReady(kUnit));
            // A filled video is shown and played out, 3.5 s against its 3.0 s length, so the next
            // load starts with no ready video and isRewardedAdReady() tells that load's own
            // result.
            if (fills.back()) {
                network.showRewardedAd(kUnit);
                run(network, 3.5);
            }
        }
        return fills;
    };
    const std::vector<bool> first = outcomes();
    EXPECT_EQ(outcomes(), first);
    // Two series that were all fills or all failures would match without proving anything, so both
    // outcomes must occur among the 20.
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

}  // namespace
}  // namespace platform
