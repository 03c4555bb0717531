/*
 * Follows a rewarded-video request from the tap to its answer. The requester stores itself in the
 * static callBackObject and calls the service, which pings, then chooses a network: mediation
 * first when the remote switch is on, otherwise the fallback alone. The outcome comes back as a
 * message to the stored object, which raises its success or failed event. Those steps all land in
 * one timeline, so the tests compare order as well as content. Network supply is set before the
 * kit starts, and the timeline is cleared afterwards to drop start-up entries.
 */
#include "game/ads/WatchRewardedVideoAd_RZ.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/LogCapture.h"
#include "game/ads/FailureGuard.h"
#include "game/ads/RewardVideoAdCaller_RZ.h"
#include "platform/analytics/AnalyticsLog.h"
#include "tests/game/ads/AdsKitFixture.h"
#include "tests/support/CaseName.h"

using namespace game;
using game::test::AdsKitFixture;

namespace {

using Timeline = std::vector<std::string>;

class WatchRewardedVideoAd_RZTest : public AdsKitFixture {
  protected:
    void SetUp() override {
        startRun();
        recordTimeline();
    }

    // A tap on the requester, the connectivity check answered with a quick ping.
    void tapAndAnswer(RewardVideoAdCaller_RZ& requester, int milliseconds = 20) {
        requester.CallRewardedVideo();
        frames(1);
        answerPings(milliseconds);
        frames(5);  // the check looks for the answer every 0.05 s
    }
};

// The network choice: the remote switch, which network has a video, and what follows, in
// order, up to the Request report; which network then plays a video.
struct ChoiceCase {
    // The Request report is expected in each row, even where no video was found, and then comes
    // after the failure. "ad:Show" stands only in the mediation row, because the fallback does not
    // report through the parameter service.
    const char* name;
    int memoryMB;
    bool remoteValueAds;
    bool mediationFills;
    bool fallbackFills;
    Timeline expected;
    const char* playing;  // "mediation", "fallback" or "none"
};
void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

class NetworkChoiceTest : public WatchRewardedVideoAd_RZTest,
                          public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(NetworkChoiceTest, ReportsShowsAndAnswersInTheTablesOrder) {
    const ChoiceCase& c = GetParam();
    // SetUp has already started a run with the default memory. The case needs its own device
    // profile, and the new run needs its timeline attached again.
    startRun(c.memoryMB);
    recordTimeline();
    useNetworks(c.mediationFills, c.fallbackFills);
    makeStartedKit();
    // Set after the kit has started, so both networks are up in either case and the switch decides
    // only which of them is asked.
    AdsInitilizer::SetRemoteValueAds(c.remoteValueAds);
    RewardVideoAdCaller_RZ* requester = makeRequester();
    timeline.clear();
    tapAndAnswer(*requester);
    EXPECT_EQ(timeline, c.expected);
    // A playback exists only while a video is on screen, and the few frames since the tap leave it
    // still running.
    const std::string playing = mediation().playback()  ? "mediation"
                                : fallback().playback() ? "fallback"
                                                        : "none";
    EXPECT_EQ(playing, c.playing);
    // Finding no video is a normal outcome and must not appear among the failure reports.
    EXPECT_TRUE(FailureGuard::Reports(rt()).empty());
}

// The order is fixed: the message to the requester, the failed event it raises in reply, then the
// toast.
const Timeline kNoVideo{"message:RewardedVideoFailed", "failed", "toast:Sorry,No Video Available"};

// The head is taken by value, so it can be extended and returned while the shared kNoVideo stays
// as it is.
Timeline concat(Timeline head, const Timeline& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// With the switch off no "choice:" entry appears and mediation is not asked, even where it has a
// video. With it on, a missing mediation video leads to the fallback. NeitherHasOne therefore
// expects seven entries: three choices, the three of kNoVideo, and the Request report.
INSTANTIATE_TEST_SUITE_P(
    Rows, NetworkChoiceTest,
    ::testing::Values(
        ChoiceCase{"MediationHasAVideo",
                   8192,
                   true,
                   true,
                   true,
                   {"choice:MaxRequested", "choice:MaxShow", "ad:Request", "ad:Show"},
                   "mediation"},
        ChoiceCase{"OnlyTheFallbackHasOne",
                   8192,
                   true,
                   false,
                   true,
                   {"choice:MaxRequested", "choice:MaxFailed", "choice:AdmobShow", "ad:Request"},
                   "fallback"},
        ChoiceCase{"NeitherHasOne", 8192, true, false, false,
                   concat({"choice:MaxRequested", "choice:MaxFailed", "choice:AdmobFailed"},
                          concat(kNoVideo, {"ad:Request"})),
                   "none"},
        ChoiceCase{
            "SwitchOffTheFallbackHasOne", 8192, false, true, true, {"ad:Request"}, "fallback"},
        ChoiceCase{"SwitchOffTheFallbackHasNone", 8192, false, true, false,
                   concat(kNoVideo, {"ad:Request"}), "none"},
        // Without ShowMaxAds the mediation network never started and the fallback made no
        // video: no video anywhere.
        ChoiceCase{"ProfileWithoutShowMaxAds", 1024, true, true, true,
                   concat({"choice:MaxRequested", "choice:MaxFailed", "choice:AdmobFailed"},
                          concat(kNoVideo, {"ad:Request"})),
                   "none"}),
    engine::test::NameFromPrint{});

TEST_F(WatchRewardedVideoAd_RZTest, TheReportsReachTheParameterFileAsTheDashboardsReadThem) {
    startRun();  // the recording services, not the timeline
    // Neither network has a video, which takes the longest path through the choice and so produces
    // all three choice reports of that path.
    useNetworks(false, false);
    makeStartedKit();
    RewardVideoAdCaller_RZ* requester = makeRequester();
    tapAndAnswer(*requester);
    const auto file = platform::Analytics::of(rt()).parameterLogFile();
    std::vector<std::string> lines;
    const platform::AnalyticsLog log = platform::AnalyticsLog::read(file);
    for (const engine::Json& line : log.events())
        lines.push_back(line.at("name").get<std::string>() + " " + line.at("parameters").dump());
    // The choice reports nest their value under MaxAdsThroughRemote, while the Request report is
    // flat. dump() writes compact JSON, so the strings must match to the character; messages and
    // toasts do not go to this file.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"(Ads {"MaxAdsThroughRemote":{"RewardedVideo":"MaxRequested"}})",
                         R"(Ads {"MaxAdsThroughRemote":{"RewardedVideo":"MaxFailed"}})",
                         R"(Ads {"MaxAdsThroughRemote":{"RewardedVideo":"AdmobFailed"}})",
                         R"(Ads {"RewardedVideo":"Request"})"}));
}

TEST_F(WatchRewardedVideoAd_RZTest, AWatchedMediationVideoRaisesTheSuccessEvent) {
    makeStartedKit();
    RewardVideoAdCaller_RZ* requester = makeRequester();
    timeline.clear();
    tapAndAnswer(*requester);
    runSeconds(16.0);
    // The next video is asked for when this one is displayed and has loaded by its end.
    EXPECT_EQ(timeline,
              (Timeline{"choice:MaxRequested", "choice:MaxShow", "ad:Request", "ad:Show",
                        "ad:Loaded", "message:VideoWatches", "success", "ad:RewardReceived"}));
}

TEST_F(WatchRewardedVideoAd_RZTest, AWatchedFallbackVideoRaisesTheSuccessEventAndNoFailure) {
    makeStartedKit();
    // The switch is off, so the fallback plays although mediation has a video too. No choice
    // entries are made, and the close that follows the reward adds no failure.
    AdsInitilizer::SetRemoteValueAds(false);
    RewardVideoAdCaller_RZ* requester = makeRequester();
    timeline.clear();
    tapAndAnswer(*requester);
    runSeconds(16.0);
    EXPECT_EQ(timeline, (Timeline{"ad:Request", "message:VideoWatches", "success"}));
}

TEST_F(WatchRewardedVideoAd_RZTest, WithoutReachabilityTheButtonFailsAtOnceWithoutMessageOrReport) {
    makeStartedKit();
    RewardVideoAdCaller_RZ* requester = makeRequester();
    // The connection is cut only after the kit has started, so the networks are up and
    // reachability is the one thing missing. The requester gives up before it registers itself:
    // its failed event comes without a message, and the callback object stays null.
    setOnline(false);
    timeline.clear();
    requester->CallRewardedVideo();
    frames(3);
    EXPECT_EQ(timeline, (Timeline{"toast:No, Network Available", "failed"}));
    EXPECT_TRUE(pings.empty());
    EXPECT_EQ(WatchRewardedVideoAd_RZ::callBackObject.get(), nullptr);
}

TEST_F(WatchRewardedVideoAd_RZTest, OfflineAtTheServiceTheRequesterIsToldAndTheToastShown) {
    makeStartedKit();
    RewardVideoAdCaller_RZ* requester = makeRequester();
    // The service is called directly here, past the button's own reachability test, so the test
    // has to register the requester itself. Compared with the button's path, the failure arrives
    // as a message and the toast comes last.
    WatchRewardedVideoAd_RZ::callBackObject = requester->object().ref();
    setOnline(false);
    timeline.clear();
    service->CallRewardedAd();
    frames(2);
    EXPECT_EQ(timeline, (Timeline{"message:RewardedVideoFailed", "failed",
                                  "toast:Sorry,No Internet Connection"}));
    EXPECT_TRUE(pings.empty());
}

// The check's answer is not used: a slow ping, or none before the time-out, still asks for
// the video.
struct PingCase {
    const char* name;
    int milliseconds;  // -1: no answer
};
void PrintTo(const PingCase& c, std::ostream* out) {
    *out << c.name;
}

class PingAnswerTest : public WatchRewardedVideoAd_RZTest,
                       public ::testing::WithParamInterface<PingCase> {};

TEST_P(PingAnswerTest, TheVideoIsRequestedWhateverTheCheckAnswers) {
    makeStartedKit();
    RewardVideoAdCaller_RZ* requester = makeRequester();
    timeline.clear();
    requester->CallRewardedVideo();
    frames(1);
    ASSERT_EQ(pings.size(), 1u);
    // For -1 the ping is left open, so the check can end only through its time-out.
    if (GetParam().milliseconds >= 0)
        answerPings(GetParam().milliseconds);
    runSeconds(10.0);
    // Guards the iterator arithmetic below, which would run past the end of a shorter timeline.
    // Only the first three entries are compared, because how far the video has come after ten
    // seconds depends on when the check ended.
    ASSERT_GE(timeline.size(), 3u);
    EXPECT_EQ(Timeline(timeline.begin(), timeline.begin() + 3),
              (Timeline{"choice:MaxRequested", "choice:MaxShow", "ad:Request"}));
}

INSTANTIATE_TEST_SUITE_P(Answers, PingAnswerTest,
                         ::testing::Values(PingCase{"Quick", 20}, PingCase{"Slow", 900},
                                           PingCase{"None", -1}),
                         engine::test::NameFromPrint{});

TEST_F(WatchRewardedVideoAd_RZTest, ASecondTapWhileTheCheckRunsIsDroppedSilently) {
    makeStartedKit();
    RewardVideoAdCaller_RZ* requester = makeRequester();
    timeline.clear();
    requester->CallRewardedVideo();
    frames(1);
    // The first tap's ping is still open. The second tap is neither queued nor answered with a
    // failure: one ping and a single set of entries remain.
    requester->CallRewardedVideo();
    frames(1);
    EXPECT_EQ(pings.size(), 1u);
    answerPings(20);
    frames(5);
    EXPECT_EQ(timeline,
              (Timeline{"choice:MaxRequested", "choice:MaxShow", "ad:Request", "ad:Show"}));
}

TEST_F(WatchRewardedVideoAd_RZTest, TestingInEditorSkipsTheCheckAndTheRequestReport) {
    makeStartedKit();
    ids->TestingInEditor = true;
    RewardVideoAdCaller_RZ* requester = makeRequester();
    timeline.clear();
    requester->CallRewardedVideo();
    // Compared before any frame runs: without the check the choice is made inside the call itself.
    // The show event follows in a later frame, and no "ad:Request" appears at all.
    EXPECT_EQ(timeline, (Timeline{"choice:MaxRequested", "choice:MaxShow"}));
    frames(3);
    EXPECT_TRUE(pings.empty());
    EXPECT_EQ(timeline, (Timeline{"choice:MaxRequested", "choice:MaxShow", "ad:Show"}));
}

// The requester's RewardInteger: 0 adds the debug line on success; any other value does not.
struct RewardCase {
    int rewardInteger;
    bool line;
};
// Builds the text from the number, so the two cases read RewardInteger0 and RewardInteger3.
void PrintTo(const RewardCase& c, std::ostream* out) {
    *out << "RewardInteger" << c.rewardInteger;
}

class RewardIntegerTest : public WatchRewardedVideoAd_RZTest,
                          public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardIntegerTest, SuccessRaisesTheEventAndLogsOnlyForIndexZero) {
    makeStartedKit();
    RewardVideoAdCaller_RZ* requester = makeRequester(GetParam().rewardInteger);
    engine::LogCapture log;
    tapAndAnswer(*requester);
    runSeconds(16.0);
    // Only the success entries are counted, so the timeline does not need clearing after start-up.
    // The event must come exactly once for either value; the debug line alone depends on it.
    EXPECT_EQ(std::count(timeline.begin(), timeline.end(), "success"), 1);
    EXPECT_EQ(log.contains(engine::LogLevel::Info, "Set rewarded here for index 0"),
              GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Values, RewardIntegerTest,
                         ::testing::Values(RewardCase{0, true}, RewardCase{3, false}),
                         engine::test::NameFromPrint{});

TEST_F(WatchRewardedVideoAd_RZTest, TheServiceRegistersAtItsFirstFrame) {
    makeKit();
    // Creation is not enough to register, so a caller that comes before the first frame finds no
    // service, as the next test shows.
    EXPECT_EQ(WatchRewardedVideoAd_RZ::instance.get(), nullptr);
    frames(1);
    EXPECT_EQ(WatchRewardedVideoAd_RZ::instance.get(), service);
}

TEST_F(WatchRewardedVideoAd_RZTest, ARequestBeforeTheServiceIsThereIsReported) {
    // Only a requester exists, with no kit around it. The call ends in one report and leaves the
    // timeline empty, so the requester gets neither a message nor its failed event.
    RewardVideoAdCaller_RZ* requester = makeRequester();
    requester->CallRewardedVideo();
    EXPECT_TRUE(timeline.empty());
    ASSERT_EQ(FailureGuard::Reports(rt()).size(), 1u);
    EXPECT_EQ(FailureGuard::Reports(rt())[0],
              "function not set: WatchRewardedVideoAd_RZ.instance is missing");
}

// The callback object is a single static slot, read when the outcome arrives and not when the load
// began. The first tap starts a load that takes about a second; the second requester takes the
// slot in the meantime and receives that failure. The 1.5 seconds outlast the load, a single
// "failed" shows that the first requester was not told as well, and the slot is not emptied by the
// delivery.
TEST_F(WatchRewardedVideoAd_RZTest, ALateFallbackFailureReachesTheLastRequester) {
    useNetworks(true, false);
    makeStartedKit();
    AdsInitilizer::SetRemoteValueAds(false);
    RewardVideoAdCaller_RZ* first = makeRequester();
    tapAndAnswer(*first);  // no video: the question starts a new load, which fails later
    RewardVideoAdCaller_RZ* second = makeRequester();
    WatchRewardedVideoAd_RZ::callBackObject = second->object().ref();
    timeline.clear();
    runSeconds(1.5);
    EXPECT_EQ(timeline, (Timeline{"message:RewardedVideoFailed", "failed"}));
    EXPECT_EQ(WatchRewardedVideoAd_RZ::callBackObject.get(), &second->object());
}

}  // namespace
