/*
 * Runs the fallback network's rewarded-video wrapper against a simulated network, with time moved
 * forward by frames and seconds. CallAds starts the SDK, two frames later the first request is
 * out, and a load ends about one second after its request. Asking for readiness is not a pure
 * question: when no video is ready, it drops the current one and requests another, so the number
 * and place of such calls decide the request counts. Outcomes travel through the static callback
 * object into the shared timeline, while other checks read the log, the analytics file or the
 * failure reports.
 */
#include "game/ads/IntitializeAdmobAds_RZ.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/LogCapture.h"
#include "game/ads/FailureGuard.h"
#include "platform/ads/RewardedVideoAd.h"
#include "platform/analytics/AnalyticsLog.h"
#include "tests/game/ads/AdsKitFixture.h"
#include "tests/support/CaseName.h"

using namespace game;
using game::test::AdsKitFixture;

namespace {

class IntitializeAdmobAds_RZTest : public AdsKitFixture {
  protected:
    // The timeline belongs to the run that is current when recordTimeline is called. A test that
    // calls startRun again gets fresh services and has to call recordTimeline again if it wants
    // entries.
    void SetUp() override {
        startRun();
        recordTimeline();
    }

    // The kit with the fallback network started directly (no bootstrap); its first video is
    // loading (loads take 1 s).
    void startFallback(bool isForFamily = false) {
        makeKit(isForFamily);
        admob->CallAds();
        // Two frames are needed: after one frame the SDK has not finished initialising and no
        // request exists yet.
        frames(2);
    }

    // The requester the outcome messages go to.
    void setCallbackObject() {
        // The recorder turns each message it receives into a "message:..." entry of the timeline.
        // The object lives in the active scene, so the static reference resolves for as long as
        // that scene keeps it.
        engine::SceneObject& requester = rt().activeScene().createObject("Requester");
        requester.addComponent<game::test::MessageRecorder>()->timeline = &timeline;
        WatchRewardedVideoAd_RZ::callBackObject = requester.ref();
    }

    // This is the history of requests, not the videos in being: a replaced video still counts
    // here, while liveVideos() counts only those still held.
    const std::vector<platform::SimulatedFallbackNetwork::LoadRequest>& loads() {
        return fallback().loadRequests();
    }

    // The design service's ad events, as "action type sdk placement".
    std::vector<std::string> designAdEvents() {
        // Reads the log back from disk, so it sees what was really written. A line without "kind"
        // falls back to the empty default and is skipped. An ad line must hold all four fields,
        // and a received reward gives "RewardReceived RewardedVideo admob GA".
        std::vector<std::string> events;
        const auto file = platform::Analytics::of(rt()).designLogFile();
        const platform::AnalyticsLog log = platform::AnalyticsLog::read(file);
        for (const engine::Json& line : log.events()) {
            if (line.value("kind", "") == "ad")
                events.push_back(line.at("action").get<std::string>() + " " +
                                 line.at("type").get<std::string>() + " " +
                                 line.at("sdkName").get<std::string>() + " " +
                                 line.at("placement").get<std::string>());
        }
        return events;
    }
};

// The request's extras and tag: the personalised-ads choice as "npa", the family setting as
// the under-age tag, on every request (the first and each replacement).
struct RequestCase {
    const char* name;
    bool personalised;
    bool isForFamily;
    const char* npa;
    bool underAge;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of RequestCase; without it a case would be printed as raw bytes.
void PrintTo(const RequestCase& c, std::ostream* out) {
    *out << c.name;
}

class RequestTest : public IntitializeAdmobAds_RZTest,
                    public ::testing::WithParamInterface<RequestCase> {};

TEST_P(RequestTest, EveryRequestCarriesTheNpaExtraAndTheUnderAgeTag) {
    const RequestCase& c = GetParam();
    // The first argument is whether the mediation network has videos, the second whether the
    // fallback has. Here the fallback has none, so its load fails and a replacement can be
    // provoked.
    useNetworks(true, false);
    makeKit(c.isForFamily);
    // Set before CallAds, because the first request goes out in the two frames after it and must
    // already carry the choice.
    AdsInitilizer::SetPersonlizedAds(c.personalised);
    admob->CallAds();
    frames(2);
    runSeconds(1.1);  // the first load fails
    // The failed load leaves nothing ready, so this question sends the second request. The loop
    // below then covers both a first request and a replacement.
    EXPECT_FALSE(admob->HasRewardedAvaiable());
    ASSERT_EQ(loads().size(), 2u);
    for (const auto& load : loads()) {
        EXPECT_EQ(load.request.extra("npa"), std::optional<std::string>(c.npa));
        // The under-age tag travels in its own field, so "npa" has to be the only extra.
        EXPECT_EQ(load.request.extras().size(), 1u);
        EXPECT_EQ(load.tagForUnderAgeOfConsent, std::optional<bool>(c.underAge));
        EXPECT_EQ(load.unitId, ids->admobRewarded);
    }
}

// The extra is the inverse of the choice: personalised ads give "0", refused ones "1". The family
// setting overrides the choice, so the last row asks for personalised ads and still sends "1",
// together with the under-age tag.
INSTANTIATE_TEST_SUITE_P(Choices, RequestTest,
                         ::testing::Values(RequestCase{"NotPersonalised", false, false, "1", false},
                                           RequestCase{"Personalised", true, false, "0", false},
                                           RequestCase{"ForFamily", true, true, "1", true}),
                         engine::test::NameFromPrint{});

TEST_F(IntitializeAdmobAds_RZTest, TestIdsUseTheNetworksTestUnit) {
    makeKit();
    // Changed after the kit is built and before CallAds: the unit is picked when the request is
    // made, so the flag still takes effect.
    ids->AdmobTestIds = true;
    admob->CallAds();
    frames(2);
    ASSERT_EQ(loads().size(), 1u);
    EXPECT_EQ(loads()[0].unitId, platform::FallbackNetwork::kTestRewardedUnitId);
}

// The component registers itself at creation, before any frame. During initialisation the
// readiness question answers false without its usual side effect: no request is sent and no video
// object is made.
TEST_F(IntitializeAdmobAds_RZTest, ReadinessBeforeTheSdkHasFinishedIsFalseAndRequestsNothing) {
    makeKit();
    EXPECT_EQ(IntitializeAdmobAds_RZ::_instance.get(), admob);
    frames(1);
    EXPECT_FALSE(admob->IsInitialized);
    EXPECT_FALSE(admob->HasRewardedAvaiable());
    EXPECT_TRUE(loads().empty());
    EXPECT_EQ(IntitializeAdmobAds_RZ::rewardBasedVideo(), nullptr);
}

TEST_F(IntitializeAdmobAds_RZTest, ALoadedVideoIsReadyAndShows) {
    engine::LogCapture log;
    startFallback();
    EXPECT_TRUE(admob->IsInitialized);
    EXPECT_FALSE(admob->HasRewardedAvaiable()) << "still loading: replaced by a new request";
    // The question above started a new load, so the second that a load takes is counted from there
    // and not from CallAds.
    runSeconds(1.1);
    EXPECT_TRUE(admob->HasRewardedAvaiable());
    EXPECT_TRUE(
        log.contains(engine::LogLevel::Info, "HandleRewardBasedVideoLoaded event received"));
    admob->ShowRewardedAd();
    frames(1);
    EXPECT_NE(fallback().playback(), nullptr);
    EXPECT_TRUE(
        log.contains(engine::LogLevel::Info, "HandleRewardBasedVideoOpened event received"));
}

// No time passes between the two questions, so the first one meets a failed video and the second
// one a video still loading. Both count as not ready and lead to a replacement: the requests go
// from 1 to 2 to 3 while a single video stays alive.
TEST_F(IntitializeAdmobAds_RZTest,
       ReadinessAskedTwiceWhileNothingIsLoadedReplacesTheVideoEachTime) {
    useNetworks(true, false);
    startFallback();
    runSeconds(1.1);
    const platform::RewardedVideoAd* first = IntitializeAdmobAds_RZ::rewardBasedVideo();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(loads().size(), 1u);

    EXPECT_FALSE(admob->HasRewardedAvaiable());
    const platform::RewardedVideoAd* second = IntitializeAdmobAds_RZ::rewardBasedVideo();
    EXPECT_NE(second, first);
    EXPECT_EQ(loads().size(), 2u);
    EXPECT_FALSE(admob->HasRewardedAvaiable());
    EXPECT_NE(IntitializeAdmobAds_RZ::rewardBasedVideo(), second);
    EXPECT_EQ(loads().size(), 3u);
    EXPECT_EQ(fallback().liveVideos(), 1) << "a replaced video is let go";
}

TEST_F(IntitializeAdmobAds_RZTest, WithoutShowMaxAdsNoVideoIsMadeAndTheAnswerIsNoVideo) {
    // Replaces the run begun in SetUp by one on a device with little memory, whose profile lacks
    // ShowMaxAds. Initialisation still completes, but no video is made, and that is an ordinary
    // answer, not a reported failure.
    startRun(kSmallMemory);
    startFallback();
    runSeconds(2.0);
    EXPECT_TRUE(admob->IsInitialized);
    EXPECT_EQ(IntitializeAdmobAds_RZ::rewardBasedVideo(), nullptr);
    EXPECT_FALSE(admob->HasRewardedAvaiable());
    EXPECT_TRUE(loads().empty());
    EXPECT_TRUE(FailureGuard::Reports(rt()).empty());
}

TEST_F(IntitializeAdmobAds_RZTest, AFailedLoadSendsTheFailureToTheCallbackObjectAndDoesNotRetry) {
    useNetworks(true, false);
    setCallbackObject();
    engine::LogCapture log;
    startFallback();
    // The load fails after about one second; the remaining two give a retry time to show itself.
    // Readiness is not asked for in this test, since the question would itself send a request.
    runSeconds(3.0);
    EXPECT_EQ(timeline, std::vector<std::string>{"message:RewardedVideoFailed"});
    EXPECT_EQ(loads().size(), 1u);
    EXPECT_TRUE(log.contains(
        engine::LogLevel::Info,
        "HandleRewardBasedVideoFailedToLoad event received with message: 204: No fill"));
}

TEST_F(IntitializeAdmobAds_RZTest, TheRewardIsReportedSentAndTheNextVideoRequested) {
    // Initialised ahead of the reward because the ad event is read back from this service's log at
    // the end.
    platform::Analytics::of(rt()).design().initialize("test-game", "test-secret");
    setCallbackObject();
    startFallback();
    runSeconds(1.1);
    ASSERT_TRUE(admob->HasRewardedAvaiable());
    // Kept only to compare addresses. The video is replaced after its reward, so this pointer must
    // not be dereferenced later.
    const platform::RewardedVideoAd* watched = IntitializeAdmobAds_RZ::rewardBasedVideo();
    engine::LogCapture log;
    admob->ShowRewardedAd();
    runSeconds(16.0);  // the video (15 s) plays to its end and closes
    EXPECT_EQ(timeline, std::vector<std::string>{"message:VideoWatches"})
        << "no report through the parameter service, no failure for the close";
    EXPECT_EQ(designAdEvents(), std::vector<std::string>{"RewardReceived RewardedVideo admob GA"});
    EXPECT_TRUE(log.contains(engine::LogLevel::Info,
                             "HandleRewardBasedVideoRewarded event received for 1 coins"));
    EXPECT_NE(IntitializeAdmobAds_RZ::rewardBasedVideo(), watched);
    EXPECT_EQ(loads().size(), 2u);
    EXPECT_EQ(fallback().liveVideos(), 1);
    // Asked last on purpose: a negative answer would send another request and upset the counts
    // checked above.
    EXPECT_TRUE(admob->HasRewardedAvaiable()) << "the next video has loaded";
}

TEST_F(IntitializeAdmobAds_RZTest, ACloseAfterTheRewardSendsNoFailure) {
    setCallbackObject();
    startFallback();
    runSeconds(1.1);
    ASSERT_TRUE(admob->HasRewardedAvaiable());
    // The watched video's own close, as the network delivers it after the reward.
    const platform::RewardedVideoAd::Events watched =
        IntitializeAdmobAds_RZ::rewardBasedVideo()->events();
    admob->ShowRewardedAd();
    runSeconds(16.0);
    ASSERT_EQ(timeline, std::vector<std::string>{"message:VideoWatches"});
    engine::LogCapture log;
    watched.closed();
    // The timeline is unchanged: a close counts as a failure only when no reward came before it.
    EXPECT_EQ(timeline, std::vector<std::string>{"message:VideoWatches"});
    EXPECT_TRUE(
        log.contains(engine::LogLevel::Info, "HandleRewardBasedVideoClosed event received"));
}

TEST_F(IntitializeAdmobAds_RZTest, AVideoClosedWithoutItsRewardSendsTheFailure) {
    setCallbackObject();
    startFallback();
    runSeconds(1.1);
    ASSERT_TRUE(admob->HasRewardedAvaiable());
    // The video closes without ever giving a reward, which is the case where the close handler
    // sends the failure message.
    fallback().forceNextDisplay(true);  // the network closes it without showing it
    engine::LogCapture log;
    admob->ShowRewardedAd();
    frames(2);
    EXPECT_EQ(timeline, std::vector<std::string>{"message:RewardedVideoFailed"});
    EXPECT_TRUE(
        log.contains(engine::LogLevel::Info, "HandleRewardBasedVideoClosed event received"));
}

TEST_F(IntitializeAdmobAds_RZTest, WithoutTheAdConfigurationARequestIsReported) {
    // The component is created alone, without makeKit, so no ad ids exist in the scene.
    // Initialisation still succeeds; the missing ids matter only when the request is built, which
    // gives one report and leaves no video behind.
    admob = rt().activeScene().createObject("Admob").addComponent<IntitializeAdmobAds_RZ>();
    admob->CallAds();
    frames(2);
    EXPECT_TRUE(admob->IsInitialized);
    ASSERT_EQ(FailureGuard::Reports(rt()).size(), 1u);
    EXPECT_EQ(FailureGuard::Reports(rt())[0],
              "function not set: AssignAdIds_RZ.instance is missing");
    EXPECT_EQ(IntitializeAdmobAds_RZ::rewardBasedVideo(), nullptr);
}

}  // namespace
