/*
 * Sends custom events through the engine analytics and checks both the result code and what
 * reaches the log file. The fixture supplies the runtime and the data folder; written() reads the
 * log back from disk, so the file is compared and not a state in memory. Refusals and write
 * failures are also checked by their log messages, so a LogCapture has to exist before the event
 * is sent.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/services/LogCapture.h"
#include "platform/analytics/RecordingEngineAnalytics.h"
#include "tests/platform/analytics/AnalyticsFixture.h"

namespace platform::test {
namespace {

class EngineAnalyticsTest : public AnalyticsFixture {
  protected:
    EngineAnalytics& engine() { return analytics().engineAnalytics(); }
    // Reads the file anew at each call, so sizes taken before and after an event can be compared.
    AnalyticsLog written() { return AnalyticsLog::read(analytics().engineLogFile()); }
};

TEST_F(EngineAnalyticsTest, CustomEventWritesOneLineWithTypedValues) {
    rt.frames(5);
    const AnalyticsResult result = engine().customEvent(
        "RewardedAd",
        {{"MainMenu", "Get Coins"}, {"count", std::int64_t{3}}, {"days", 0.25}, {"first", true}});
    EXPECT_EQ(result, AnalyticsResult::Ok);
    const AnalyticsLog log = written();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(memberNames(log[0]),
              (std::vector<std::string>{"name", "parameters", "frame", "time"}));
    EXPECT_EQ(log[0]["name"], "RewardedAd");
    // Comparing the text also fixes member order and value types: 3 stays a number and true a
    // bool, not strings. 0.25 is exact in binary, so it prints without rounding digits.
    EXPECT_EQ(log[0]["parameters"].dump(),
              R"({"MainMenu":"Get Coins","count":3,"days":0.25,"first":true})");
    expectStampedNow(log[0]);
}

struct RefusalCase {
    const char* label;
    std::string name;
    CustomEventParameters parameters;
    AnalyticsResult expected;
};

// The keys are distinct, so no entry replaces another and the map really holds count entries: 2
// gives k0 and k1.
CustomEventParameters manyParameters(int count) {
    CustomEventParameters parameters;
    for (int i = 0; i < count; ++i)
        parameters["k" + std::to_string(i)] = std::to_string(i);
    return parameters;
}

TEST_F(EngineAnalyticsTest, ResultsAndWhatGetsWritten) {
    const int limit = static_cast<int>(EngineAnalytics::kMaxParameters);
    const std::vector<RefusalCase> cases = {
        {"at the parameter limit", "Many", manyParameters(limit), AnalyticsResult::Ok},
        {"over the parameter limit", "Many", manyParameters(limit + 1),
         AnalyticsResult::TooManyItems},
        {"empty name", "", {{"a", "b"}}, AnalyticsResult::InvalidData},
        {"empty key", "E", {{"", "b"}}, AnalyticsResult::InvalidData},
        {"not a number",
         "E",
         {{"x", std::numeric_limits<double>::quiet_NaN()}},
         AnalyticsResult::InvalidData},
        {"infinite",
         "E",
         {{"x", std::numeric_limits<double>::infinity()}},
         AnalyticsResult::InvalidData},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.label);
        engine::LogCapture capture;
        // The cases share one log file, so a case is judged by growth: one line more if accepted,
        // none if refused.
        const std::size_t before = written().size();
        EXPECT_EQ(engine().customEvent(c.name, c.parameters), c.expected);
        const bool accepted = c.expected == AnalyticsResult::Ok;
        EXPECT_EQ(written().size(), before + (accepted ? 1 : 0));
        // A refusal must warn with the name of its result; an accepted event must not.
        EXPECT_EQ(capture.contains(engine::LogLevel::Warning, analyticsResultName(c.expected)),
                  !accepted);
    }
}

TEST_F(EngineAnalyticsTest, UnwritableFolderGivesWriteFailedAndOneError) {
    // A plain file where the analytics folder should be.
    std::ofstream(dataFolder() / "analytics") << "in the way";
    engine::LogCapture capture;
    EXPECT_EQ(engine().customEvent("A", {}), AnalyticsResult::WriteFailed);
    EXPECT_EQ(engine().customEvent("B", {}), AnalyticsResult::WriteFailed);
    // Two failed events but one error: a lasting failure is not reported again for the next event.
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "engine-events.jsonl"));

    // Once the way is clear, events are written again.
    std::filesystem::remove(dataFolder() / "analytics");
    EXPECT_EQ(engine().customEvent("C", {}), AnalyticsResult::Ok);
    // One line, not three: A and B were dropped when they failed, not kept for later.
    ASSERT_EQ(written().size(), 1u);
    EXPECT_EQ(written()[0]["name"], "C");
}

}  // namespace
}  // namespace platform::test
