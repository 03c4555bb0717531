/*
 * Logs named events with nested string parameters and checks the JSON lines they leave in the
 * parameter log, then checks the map type that carries those parameters. An event goes in through
 * parameters() and comes back through written(), which reads the file from disk. The expected
 * parameters are compared as compact text, so the order of the entries counts as well as their
 * values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/LogCapture.h"
#include "tests/platform/analytics/AnalyticsFixture.h"

namespace platform::test {
namespace {

class ParameterEventServiceTest : public AnalyticsFixture {
  protected:
    ParameterEventService& parameters() { return analytics().parameters(); }
    AnalyticsLog written() { return AnalyticsLog::read(analytics().parameterLogFile()); }
};

struct ParameterCase {
    const char* label;
    std::string name;
    ParameterMap parameters;
    const char* expectedParameters;  // as compact JSON, members in order
};

// The table covers flat, nested and empty maps; an event without parameters still writes an empty
// object, not a line lacking that member.
TEST_F(ParameterEventServiceTest, EachEventWritesOneLineWithNestedParameters) {
    const std::vector<ParameterCase> cases = {
        {"one level", "Game Data", {{"Lvl_10", "Start"}}, R"({"Lvl_10":"Start"})"},
        {"map inside a map",
         "Game Data",
         {{"Lvl_3", ParameterMap{{"Complete", "01:40"}}}},
         R"({"Lvl_3":{"Complete":"01:40"}})"},
        {"ad choice report",
         "Ads",
         {{"MaxAdsThroughRemote", ParameterMap{{"RewardedVideo", "MaxFailed"}}}},
         R"({"MaxAdsThroughRemote":{"RewardedVideo":"MaxFailed"}})"},
        {"several entries keep their order",
         "Notification Data",
         {{"Response", "Clicked"}, {"Before", "x"}, {"Deep", ParameterMap{{"a", ParameterMap{}}}}},
         R"({"Response":"Clicked","Before":"x","Deep":{"a":{}}})"},
        {"no parameters", "Empty", {}, "{}"},
    };
    for (const ParameterCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Moves the runtime on between cases, so that a stamp left over from the previous case
        // would be out of date.
        rt.frames(3);
        const std::size_t before = written().size();
        parameters().logEvent(c.name, c.parameters);
        const AnalyticsLog log = written();
        ASSERT_EQ(log.size(), before + 1);
        // The log keeps the lines of earlier cases, so the one just written is the last.
        const engine::Json& line = log.events().back();
        EXPECT_EQ(memberNames(line),
                  (std::vector<std::string>{"name", "parameters", "frame", "time"}));
        EXPECT_EQ(line["name"], c.name);
        EXPECT_EQ(line["parameters"].dump(), c.expectedParameters);
        expectStampedNow(line);
    }
}

// logEvent gives no result here, so a refusal shows in the warning and in the log staying empty.
TEST_F(ParameterEventServiceTest, EmptyNameIsRefused) {
    engine::LogCapture capture;
    parameters().logEvent("", {{"a", "b"}});
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "empty name"));
    EXPECT_TRUE(written().empty());
}

TEST(ParameterMapTest, SettingAKeyAgainReplacesItInPlace) {
    // The repeated key takes its new value but keeps its first place: "first" ends as "3", still
    // ahead of "second".
    ParameterMap map{{"first", "1"}, {"second", "2"}, {"first", "3"}};
    // Replacing may change the kind of value too, here from a string to a map.
    map.set("second", ParameterMap{{"inner", "x"}});
    EXPECT_EQ(map.toJson().dump(), R"({"first":"3","second":{"inner":"x"}})");
    ASSERT_NE(map.find("second"), nullptr);
    EXPECT_EQ(*map.find("second"), ParameterValue(ParameterMap{{"inner", "x"}}));
    EXPECT_EQ(map.find("third"), nullptr);
}

}  // namespace
}  // namespace platform::test
