/*
 * Checks the rewarded video component against a simulated mediation network: start-up, loading
 * with growing retry delays, showing, reward and close. Tests steer the network by forcing the
 * outcome of coming loads or displays and then run frames. Ad reports are collected in a timeline,
 * so their order can be compared. A video silences and nearly stops the game, so several tests
 * have to keep real time, in which frames run, apart from game time, in which retries are counted.
 */
#include "game/ads/IntiizeLovin_RZ.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/services/LogCapture.h"
#include "game/ads/FailureGuard.h"
#include "tests/game/ads/AdsKitFixture.h"
#include "tests/support/CaseName.h"

using namespace game;
using game::test::AdsKitFixture;

namespace {

class IntiizeLovin_RZTest : public AdsKitFixture {
  protected:
    void SetUp() override {
        startRun();
        recordTimeline();
    }

    // Loads are answered at the next pump, videos last half a second and, unless
    // `closeWhenFinished`, wait for closeVideo().
    void quickNetworks(bool closeWhenFinished = true) {
        // Both networks get the same settings. With a load time of 0 a test can count frames and
        // retry delays without adding the time a load takes.
        platform::AdNetworkSettings settings = instantStart();
        settings.loadSeconds = 0.0;
        settings.videoSeconds = 0.5;
        useNetworks(settings, settings, closeWhenFinished);
    }

    // The kit with the mediation network started directly (no bootstrap).
    void startMediation() {
        // CallAds() only begins the initialisation. The two frames let it finish, after which the
        // component asks for its first video, so outcomes have to be forced before this is called.
        makeKit();
        lovin->CallAds();
        frames(2);
    }

    // Counts requests, whether they were filled or not.
    std::size_t loads() { return mediation().loadRequests().size(); }

    // Runs frame by frame for `seconds` of real time and returns the game times at which a
    // new load was asked for.
    std::vector<double> loadTimes(double seconds) {
        // Starting from the current count leaves out loads asked for earlier. The loop length is
        // real time at 60 frames per second, while the recorded times are game time and stand
        // still when the time scale is 0.
        std::vector<double> times;
        std::size_t seen = loads();
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            frames(1);
            if (loads() != seen) {
                seen = loads();
                times.push_back(rt().time().time());
            }
        }
        return times;
    }

    engine::AudioListener& listener() { return engine::AudioListener::of(rt()); }
    // Refers to a field of the ad configuration, so it can be used only after makeKit().
    const std::string& unit() { return ids->LovinRewarded; }
};

TEST_F(IntiizeLovin_RZTest, TheStartGivesConsentAndTheRunsKeyThenLoadsTheFirstVideo) {
    engine::LogCapture log;
    makeKit();
    // Consent is set before CallAds(), which hands it to the network.
    AdsInitilizer::SetPersonlizedAds(true);
    lovin->CallAds();
    EXPECT_EQ(mediation().hasUserConsent(), true);
    EXPECT_EQ(mediation().sdkKey(), AssignAdIds_RZ::_lovinid());
    EXPECT_EQ(loads(), 0u) << "nothing is loaded before the SDK has finished initialising";
    frames(2);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "MAX SDK Initialized"));
    ASSERT_EQ(loads(), 1u);
    EXPECT_EQ(mediation().loadRequests()[0].unitId, unit());
    // The default network settings are used here, so the load needs time to be filled.
    runSeconds(1.1);
    EXPECT_TRUE(lovin->HasRewardedAd());
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Rewarded ad loaded"));
    EXPECT_EQ(timeline, std::vector<std::string>{"ad:Loaded"});
}

TEST_F(IntiizeLovin_RZTest, FailedLoadsAreRetriedAfterTwoFourAndEightSecondsOfGameTime) {
    quickNetworks();
    // Covers the first load and its three retries.
    for (int i = 0; i < 4; ++i)
        mediation().forceNextLoad(false);
    engine::LogCapture log;
    startMediation();
    ASSERT_EQ(loads(), 1u);
    // The delays add up to 2 + 4 + 8 = 14 seconds, so 15 are enough to see all three retries, and
    // a fourth after another 16 seconds lies outside.
    const std::vector<double> times = loadTimes(15.0);
    // A load answered at once fails in the frame it was asked for; its retry follows it by
    // 2^n seconds of game time.
    ASSERT_EQ(times.size(), 3u);
    // The tolerance of 0.05 s is three frames at 60 per second.
    EXPECT_NEAR(times[0], 2.0, 0.05);
    EXPECT_NEAR(times[1] - times[0], 4.0, 0.05);
    EXPECT_NEAR(times[2] - times[1], 8.0, 0.05);
    // The counter goes up with each failed load: the first one and three retries.
    EXPECT_EQ(lovin->rewardedRetryAttempt, 4);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info,
                             "Rewarded ad failed to load with error code: 204: No fill"));
}

TEST_F(IntiizeLovin_RZTest, ARetryWaitsWhileTheGameIsPaused) {
    quickNetworks();
    mediation().forceNextLoad(false);
    startMediation();
    rt().time().setTimeScale(0.0);
    runSeconds(10.0);
    EXPECT_EQ(loads(), 1u) << "no game time has passed";
    rt().time().setTimeScale(1.0);
    // The two waits enclose the retry at 2 s of game time, 1.9 s before it and 2.1 s after it. The
    // ten paused seconds must not count.
    runSeconds(1.9);
    EXPECT_EQ(loads(), 1u);
    runSeconds(0.2);
    EXPECT_EQ(loads(), 2u);
}

TEST_F(IntiizeLovin_RZTest, ASuccessfulLoadStartsTheRetriesAgainFromTwoSeconds) {
    quickNetworks(/*closeWhenFinished=*/false);
    mediation().forceNextLoad(false);
    mediation().forceNextLoad(false);
    mediation().forceNextLoad(true);
    startMediation();
    // The retries fall at about 2 s and 2 + 4 = 6 s, so the third load has been filled by now.
    runSeconds(7.0);  // retries after 2 and 4 s, the second fills
    ASSERT_EQ(loads(), 3u);
    EXPECT_TRUE(lovin->HasRewardedAd());
    // Without this reset the next failure would be the third in a row and wait 8 seconds instead
    // of 2.
    EXPECT_EQ(lovin->rewardedRetryAttempt, 0);

    // Showing the video asks for the next one at once; that load fails and is retried after
    // 2 s of game time (the video itself leaves the game at 0.001 until its reward).
    mediation().forceNextLoad(false);
    lovin->ShowRewardedAd();
    // A negative time means that the failure has not been seen yet. The loop ends at the first
    // frame in which the counter shows it, and after ten frames at the latest.
    double failedAt = -1.0;
    for (int i = 0; i < 10 && failedAt < 0.0; ++i) {
        frames(1);
        if (lovin->rewardedRetryAttempt == 1)
            failedAt = rt().time().time();
    }
    ASSERT_GE(failedAt, 0.0);
    // The video takes half a second of real time with almost no game time. After its reward the
    // game runs normally again, so the 2 s retry falls well within four real seconds.
    const std::vector<double> times = loadTimes(4.0);
    ASSERT_FALSE(times.empty());
    EXPECT_NEAR(times[0] - failedAt, 2.0, 0.05);
}

// What the game runs at and how loud it is when a video starts, and what it gets back.
struct RestoreCase {
    const char* name;
    float volume;
    double timeScale;
};
void PrintTo(const RestoreCase& c, std::ostream* out) {
    *out << c.name;
}

class VolumeAndTimeTest : public IntiizeLovin_RZTest,
                          public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(VolumeAndTimeTest, DisplayedSilencesAndFreezesTheGameAndRewardAndHideBothRestoreIt) {
    const RestoreCase& c = GetParam();
    quickNetworks(/*closeWhenFinished=*/false);
    startMediation();
    ASSERT_TRUE(lovin->HasRewardedAd());
    listener().setVolume(c.volume);
    rt().time().setTimeScale(c.timeScale);
    // Removes the report of the first load, so the timeline starts with the show.
    timeline.clear();

    lovin->ShowRewardedAd();
    frames(1);
    EXPECT_EQ(listener().volume(), 0.0f);
    EXPECT_DOUBLE_EQ(rt().time().timeScale(), IntiizeLovin_RZ::kVideoTimeScale);
    // The values from before the video are kept in the preferences. The fallback of -1 would
    // reveal a key that was not written.
    EXPECT_FLOAT_EQ(rt().prefs().getFloat("AudioListenerVolume", -1.0f), c.volume);
    // The time scale is stored as a float. The values used here, 0, 0.5 and 1, are exact in both
    // types, so the restored scale can be compared as a double.
    EXPECT_FLOAT_EQ(rt().prefs().getFloat("timeScale", -1.0f), static_cast<float>(c.timeScale));

    // Slightly longer than the half-second video, so the reward has been given but the video is
    // still open.
    runSeconds(0.6);  // the video ends: the reward
    ASSERT_NE(mediation().playback(), nullptr) << "the finished video waits for its close";
    EXPECT_FLOAT_EQ(listener().volume(), c.volume);
    EXPECT_DOUBLE_EQ(rt().time().timeScale(), c.timeScale);

    // Something changes them while the closed video is still up: the hide puts back the
    // same stored values.
    listener().setVolume(0.25f);
    rt().time().setTimeScale(0.5);
    // The stored values outlive the reward: in the case Playing, the close sets 0.25 back to 0.8
    // and 0.5 back to 1.
    mediation().closeVideo();
    EXPECT_FLOAT_EQ(listener().volume(), c.volume);
    EXPECT_DOUBLE_EQ(rt().time().timeScale(), c.timeScale);
    // Loaded comes before the reward because the next video is requested as soon as this one is
    // displayed, and it is filled while this one plays.
    EXPECT_EQ(timeline, (std::vector<std::string>{"ad:Show", "ad:Loaded", "ad:RewardReceived"}));
}

// FromAPausedScreen checks that a game paused before the video stays paused after it and is not
// set to full speed.
INSTANTIATE_TEST_SUITE_P(Starts, VolumeAndTimeTest,
                         ::testing::Values(RestoreCase{"Playing", 0.8f, 1.0},
                                           RestoreCase{"FromAPausedScreen", 1.0f, 0.0},
                                           RestoreCase{"Slowed", 0.3f, 0.5}),
                         engine::test::NameFromPrint{});

TEST_F(IntiizeLovin_RZTest, WithNothingStoredTheHideRestoresFullVolumeAndTime) {
    quickNetworks();
    startMediation();
    listener().setVolume(0.0f);
    rt().time().setTimeScale(0.0);
    // The hidden event is raised directly. As no video was displayed, no volume or time scale has
    // been stored and the defaults apply.
    platform::MediationRewardedEvents& events = mediation().rewardedEvents();
    events.hidden(unit(), platform::AdInfo{});
    EXPECT_FLOAT_EQ(listener().volume(), 1.0f);
    EXPECT_DOUBLE_EQ(rt().time().timeScale(), 1.0);
}

TEST_F(IntiizeLovin_RZTest, TheRewardGoesToTheCallbackObjectAndIsReportedAfterTheMessage) {
    quickNetworks();
    startMediation();
    engine::SceneObject& requester = rt().activeScene().createObject("Requester");
    // The recorder writes into the same timeline as the ad reports, which makes the order of
    // message and report visible.
    requester.addComponent<game::test::MessageRecorder>()->timeline = &timeline;
    WatchRewardedVideoAd_RZ::callBackObject = requester.ref();
    engine::LogCapture log;
    timeline.clear();
    lovin->ShowRewardedAd();
    runSeconds(1.0);
    EXPECT_EQ(timeline, (std::vector<std::string>{"ad:Show", "ad:Loaded", "message:VideoWatches",
                                                  "ad:RewardReceived"}));
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Rewarded ad displayed"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Rewarded ad received reward"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Rewarded ad dismissed"));
}

TEST_F(IntiizeLovin_RZTest, ARewardWithoutACallbackObjectIsStillReported) {
    quickNetworks();
    startMediation();
    timeline.clear();
    lovin->ShowRewardedAd();
    runSeconds(1.0);
    EXPECT_EQ(timeline, (std::vector<std::string>{"ad:Show", "ad:Loaded", "ad:RewardReceived"}));
    // A reward without a receiver is a normal case and must not be reported as a failure.
    EXPECT_TRUE(FailureGuard::Reports(rt()).empty());
}

TEST_F(IntiizeLovin_RZTest, ShowingWithNothingLoadedOnlyLogsAdNotReady) {
    quickNetworks();
    // With the first load failed, the next try is 2 seconds of game time away, so nothing can be
    // loaded within the two frames below.
    mediation().forceNextLoad(false);
    startMediation();
    const std::size_t before = loads();
    timeline.clear();
    engine::LogCapture log;
    lovin->ShowRewardedAd();
    frames(2);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Ad not ready"));
    EXPECT_EQ(mediation().playback(), nullptr);
    EXPECT_TRUE(timeline.empty()) << "no display failure, no report";
    // The attempt to show does not request a load itself; that is left to the pending retry.
    EXPECT_EQ(loads(), before);
}

TEST_F(IntiizeLovin_RZTest, AFailedDisplayLoadsAgainAndIsReportedWithoutTouchingVolumeOrTime) {
    quickNetworks();
    startMediation();
    listener().setVolume(0.7f);
    // The game is silenced when a video is displayed, not when it is requested, so a display that
    // fails must leave the volume at 0.7 and the time scale at 1.
    mediation().forceNextDisplay(true);
    timeline.clear();
    engine::LogCapture log;
    lovin->ShowRewardedAd();
    frames(2);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info,
                             "Rewarded ad failed to display with error code: -23: Display failed"));
    // Loaded follows the failure because a new video is requested to replace the one that could
    // not be shown.
    EXPECT_EQ(timeline, (std::vector<std::string>{"ad:FailedShow", "ad:Loaded"}));
    EXPECT_FLOAT_EQ(listener().volume(), 0.7f);
    EXPECT_DOUBLE_EQ(rt().time().timeScale(), 1.0);
}

TEST_F(IntiizeLovin_RZTest, AClickIsLoggedWithTheAdInfoAndReported) {
    quickNetworks(/*closeWhenFinished=*/false);
    startMediation();
    lovin->ShowRewardedAd();
    frames(1);
    // Show and load reports are dropped here, so the click is the only entry left to expect.
    timeline.clear();
    engine::LogCapture log;
    mediation().clickVideo();
    frames(1);
    EXPECT_TRUE(log.contains(
        engine::LogLevel::Info,
        "Rewarded ad clicked[network: mediation, unit: " + unit() + ", revenue: 0.01]"));
    EXPECT_EQ(timeline, std::vector<std::string>{"ad:Clicked"});
}

TEST_F(IntiizeLovin_RZTest, WithoutTheAdConfigurationTheStartIsReportedAndNothingStarts) {
    // Created without makeKit(), so no ad configuration is registered. The component still
    // registers itself, and the failure appears only in CallAds().
    lovin = rt().activeScene().createObject("Lovin").addComponent<IntiizeLovin_RZ>();
    EXPECT_EQ(IntiizeLovin_RZ::instance.get(), lovin);
    lovin->CallAds();
    frames(2);
    ASSERT_EQ(FailureGuard::Reports(rt()).size(), 1u);
    EXPECT_EQ(FailureGuard::Reports(rt())[0],
              "function not set: AssignAdIds_RZ.instance is missing");
    // The guarded start ends at the missing configuration, before the network is initialised.
    EXPECT_FALSE(mediation().isInitialized());
}

}  // namespace
