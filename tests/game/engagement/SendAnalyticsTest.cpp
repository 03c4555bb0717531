/*
 * Checks what the level, notification and ad reports hand to the two analytics services, the
 * design service with its colon-separated ids and the parameter service with its nested name and
 * value pairs. One report normally feeds both from the same parts, parameter event first; the
 * network choice is the exception and reaches the parameter service alone. Design events wait
 * until that service is initialised, so the tests that read design ids call initialize() at some
 * point. The order across the services can't be seen from their separate outputs, so two recording
 * doubles write into one shared list for it.
 */
#include "game/engagement/SendAnalytics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "game/engagement/EventReporting.h"
#include "platform/analytics/DesignEventService.h"
#include "platform/analytics/ParameterEventService.h"
#include "tests/game/engagement/AnalyticsFiles.h"

namespace game::test {
namespace {

using engine::Json;

using SendAnalyticsTest = AnalyticsFiles;

TEST_F(SendAnalyticsTest, LevelStartsOfEveryLevelAsTheDashboardsExpect) {
    initialize();
    // The level goes into the id without padding, so 1 gives "Lvl_1" and 10 gives "Lvl_10".
    for (int level = 1; level <= 10; ++level)
        SendAnalytics::ReportLevelEvent(std::to_string(level), "Start");

    const std::vector<std::string> ids = designIds();
    ASSERT_EQ(ids.size(), 10u);
    EXPECT_EQ(ids.front(), "Game Data:Lvl_1:Start");
    EXPECT_EQ(ids.back(), "Game Data:Lvl_10:Start");

    const std::vector<Json> events = parameters();
    ASSERT_EQ(events.size(), 10u);
    EXPECT_EQ(events.back().at("name"), "Game Data");
    EXPECT_EQ(events.back().at("parameters"), (Json{{"Lvl_10", "Start"}}));
    // This walks every design line, the initialisation line included: a level event must go out
    // without a numeric value.
    for (const Json& line : design())
        EXPECT_FALSE(line.contains("value")) << line.dump();
}

TEST_F(SendAnalyticsTest, CompletionOfLevelThreeAfterAHundredSeconds) {
    initialize();
    SendAnalytics::ReportLevelEvent("3", "Complete");
    // The finish report adds an event of its own and doesn't replace the plain "Complete" one,
    // hence two ids and two parameter events below.
    SendAnalytics::ReportLevelFinishEvent("3", "Complete", "01:40");

    EXPECT_EQ(designIds(), (std::vector<std::string>{"Game Data:Lvl_3:Complete",
                                                     "Game Data:Lvl_3:Complete:01:40"}));
    const std::vector<Json> events = parameters();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].at("name"), "Game Data");
    EXPECT_EQ(events[0].at("parameters"), (Json{{"Lvl_3", "Complete"}}));
    EXPECT_EQ(events[1].at("name"), "Game Data");
    // Comparing the dumped text pins the nesting: the time is the value under "Complete", which is
    // itself an object under "Lvl_3".
    EXPECT_EQ(events[1].at("parameters").dump(), R"({"Lvl_3":{"Complete":"01:40"}})");

    // The time's own ":" gives the finish id five parts.
    const std::string finish = designIds().back();
    EXPECT_EQ(std::count(finish.begin(), finish.end(), ':'), 4);
}

TEST_F(SendAnalyticsTest, ReportsBeforeInitialisationAreNotLost) {
    SendAnalytics::ReportLevelEvent("1", "Start");
    EXPECT_EQ(parameters().size(), 1u);  // the parameter service needs no start-up
    initialize();
    // The design event was held back and comes out after the initialisation line, so the file
    // starts with "initialize" although the report was made earlier.
    const std::vector<Json> lines = design();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].at("kind"), "initialize");
    EXPECT_EQ(lines[1].at("id"), "Game Data:Lvl_1:Start");
}

TEST_F(SendAnalyticsTest, NotificationResponse) {
    initialize();
    SendAnalytics::ReportNotificationEvent();
    // The three parts of the id return in the parameter event: the first as its name, the second
    // as the key and the third as the value.
    EXPECT_EQ(designIds(), std::vector<std::string>{"Notification Data:Response:Clicked"});
    const std::vector<Json> events = parameters();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].at("name"), "Notification Data");
    EXPECT_EQ(events[0].at("parameters"), (Json{{"Response", "Clicked"}}));
}

TEST_F(SendAnalyticsTest, AdEventsGoToBothServicesTheNetworkChoiceToOne) {
    initialize();
    // "null" is ordinary text here, not a null pointer, and must arrive unchanged as the sdk name
    // and the placement.
    EventReporting::ReportAdEvent(platform::AdAction::Request, platform::AdType::RewardedVideo,
                                  "null", "null");
    EventReporting::MaxOrAdmob(platform::AdType::RewardedVideo, "MaxRequested");

    const std::vector<Json> lines = design();
    ASSERT_EQ(lines.size(), 2u);  // initialisation and the ad event; nothing from MaxOrAdmob
    EXPECT_EQ(lines[1].at("kind"), "ad");
    EXPECT_EQ(lines[1].at("action"), "Request");
    EXPECT_EQ(lines[1].at("type"), "RewardedVideo");
    EXPECT_EQ(lines[1].at("sdkName"), "null");
    EXPECT_EQ(lines[1].at("placement"), "null");

    const std::vector<Json> events = parameters();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].at("name"), "Ads");
    // The parameter event keeps just the ad type and the action; the sdk name and the placement go
    // to the design service alone.
    EXPECT_EQ(events[0].at("parameters"), (Json{{"RewardedVideo", "Request"}}));
    EXPECT_EQ(events[1].at("name"), "Ads");
    // The network choice shares the name "Ads" but sits one level deeper, under
    // "MaxAdsThroughRemote", which keeps it apart from the plain ad event above.
    EXPECT_EQ(events[1].at("parameters").dump(),
              R"({"MaxAdsThroughRemote":{"RewardedVideo":"MaxRequested"}})");
    EXPECT_TRUE(quiet.contains("Ads : "));
}

// Both services write into one list, so the order across them shows.
class OrderLog {
  public:
    std::vector<std::string> calls;
};

// Stands in for the design service and notes each event in the shared log. It reports itself as
// initialised, so the ordering test needs no initialize() call.
class OrderedDesign final : public platform::DesignEventService {
  public:
    explicit OrderedDesign(OrderLog& log) : log_(log) {}
    void initialize(const std::string&, const std::string&) override {}
    bool isInitialized() const override { return true; }
    void addDesignEvent(const std::string& id) override { log_.calls.push_back("design " + id); }
    // The suffix makes a report through the overload with a value visible: it would no longer
    // match the expected text.
    void addDesignEvent(const std::string& id, float) override {
        log_.calls.push_back("design " + id + " with value");
    }
    void addAdEvent(platform::AdAction, platform::AdType, const std::string&,
                    const std::string&) override {
        log_.calls.push_back("ad");
    }
    bool isRemoteConfigsReady() const override { return false; }
    std::string getRemoteConfigsValueAsString(const std::string&,
                                              const std::string& fallback) const override {
        return fallback;
    }

  private:
    OrderLog& log_;
};

// The parameter side of the pair; it writes the whole map as JSON, so the ordering test checks the
// content along with the position.
class OrderedParameters final : public platform::ParameterEventService {
  public:
    explicit OrderedParameters(OrderLog& log) : log_(log) {}
    void logEvent(const std::string& name, const platform::ParameterMap& parameters) override {
        log_.calls.push_back("parameters " + name + " " + parameters.toJson().dump());
    }

  private:
    OrderLog& log_;
};

TEST_F(SendAnalyticsTest, ParameterEventGoesFirstThenTheDesignEvent) {
    OrderLog log;
    // Both services must be replaced before the first report, or its calls would miss the log.
    analytics().setDesignService(std::make_unique<OrderedDesign>(log));
    analytics().setParameterService(std::make_unique<OrderedParameters>(log));
    SendAnalytics::ReportLevelEvent("3", "Complete");
    SendAnalytics::ReportLevelFinishEvent("3", "Complete", "01:40");
    EventReporting::ReportAdEvent(platform::AdAction::Loaded, platform::AdType::RewardedVideo,
                                  "null", "null");
    // The whole list is compared, so a missing, extra or swapped call fails: three reports give
    // three pairs, each with the parameter event in front.
    EXPECT_EQ(log.calls, (std::vector<std::string>{
                             R"(parameters Game Data {"Lvl_3":"Complete"})",
                             "design Game Data:Lvl_3:Complete",
                             R"(parameters Game Data {"Lvl_3":{"Complete":"01:40"}})",
                             "design Game Data:Lvl_3:Complete:01:40",
                             R"(parameters Ads {"RewardedVideo":"Loaded"})",
                             "ad",
                         }));
}

TEST_F(SendAnalyticsTest, WithoutARunningEngineNothingIsSentAndNothingBreaks) {
    // With the runtime destroyed the static report functions have no engine to reach. They must
    // return after a warning, which the test reads from the captured log.
    runtime.reset();
    SendAnalytics::ReportLevelEvent("1", "Start");
    EventReporting::MaxOrAdmob(platform::AdType::RewardedVideo, "MaxShow");
    EXPECT_TRUE(quiet.contains(engine::LogLevel::Warning, "no running engine"));
}

}  // namespace
}  // namespace game::test
