// Numbers on the command line and in input scripts outside what the game can take: refused
// with a message naming the value, before anything converts them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/play/InputScript.h"

namespace app::test {
namespace {

struct RangeCase {
    std::vector<std::string> args;
    // A piece of the expected error. Some rows look for the refused value in quotes, others for
    // the wording of the limits, so the table covers both.
    const char* inMessage;
};

TEST(NumericRangeTest, CommandLineValuesOutsideTheirRangeAreRefused) {
    // Some values sit one past a limit, such as 1000001. Others sit past what an integer type
    // holds: 9223372036854775808 is 2^63, and 4294967297 is 2^32 + 1, which cut to 32 bits would
    // become 1 and pass for an ordinary value.
    const RangeCase table[] = {
        {{"--autoplay", "--max-game-time", "1e17"}, "'1e17'"},
        {{"--autoplay", "--max-game-time", "1000001"}, "up to 1000000"},
        {{"--autoplay", "--max-game-time", "1e308"}, "'1e308'"},
        {{"--frames", "1000000000001"}, "from 0 to 1000000000000"},
        {{"--frames", "9223372036854775808"}, "'9223372036854775808'"},
        {{"--bench-frames", "1000001"}, "from 1 to 1000000"},
        {{"--memory-mb", "1073741825"}, "from 1 to 1073741824"},
        {{"--refresh-rate", "4294967297"}, "'4294967297'"},
        {{"--level", "4294967297"}, "'4294967297'"},
    };
    for (const auto& c : table) {
        // Each row ends with the value under test, so the last argument names the row when a check
        // fails.
        SCOPED_TRACE(c.args[c.args.size() - 1]);
        std::string error;
        EXPECT_FALSE(CommandLine::parse(c.args, error).has_value());
        EXPECT_NE(error.find(c.inMessage), std::string::npos) << error;
    }
}

TEST(NumericRangeTest, TheLargestValuesOfEachOptionAreTaken) {
    std::string error;
    const auto line = CommandLine::parse(
        {"--autoplay", "--max-game-time", "1000000", "--frames", "1000000000000"}, error);
    ASSERT_TRUE(line.has_value()) << error;
    EXPECT_EQ(line->maxGameTime, 1e6);
    EXPECT_EQ(line->frames, 1000000000000LL);
}

TEST(NumericRangeTest, InputScriptAxisValuesBeyondTheirRangeAreRefused) {
    // 1e300 and -1e39 are beyond what a float can hold, while 1000001 fits in one and is merely
    // past the limit.
    for (const char* value : {"1e300", "-1e39", "1000001"}) {
        SCOPED_TRACE(value);
        std::string error;
        EXPECT_FALSE(
            InputScript::parse(std::string("time 0 axis Mouse X ") + value + "\n", "s.txt", error)
                .has_value());
        EXPECT_NE(error.find("s.txt:1:"), std::string::npos) << error;
        EXPECT_NE(error.find(value), std::string::npos) << error;
    }
    std::string error;
    const auto script = InputScript::parse("time 0 axis Mouse X -1000000\n", "s.txt", error);
    ASSERT_TRUE(script.has_value()) << error;
    // A float holds -1000000 exactly, so plain equality is enough here.
    EXPECT_EQ(script->events().front().value, -1e6f);
}

}  // namespace
}  // namespace app::test
