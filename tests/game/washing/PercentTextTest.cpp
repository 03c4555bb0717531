/*
 * Checks game::percentText against a table of inputs: one parameterised test runs once per row and
 * compares the returned text exactly.
 */
#include "game/washing/PercentText.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/CaseName.h"

namespace washing_test {
namespace {

struct PercentCase {
    const char* name;
    float percent;
    const char* text;
};
// gtest finds this by argument-dependent lookup, so it has to stay in PercentCase's namespace for
// failures to show the row readably.
void PrintTo(const PercentCase& c, std::ostream* os) {
    *os << c.name << ": " << c.percent << " reads " << c.text;
}

class PercentTextTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(PercentTextTest, WritesTheWholePercentTruncated) {
    EXPECT_EQ(game::percentText(GetParam().percent), GetParam().text);
}

// Truncation turns 57.9 into 57%, yet 99.99998 must read 100%: a float error just below a whole
// percent may not cost a point.
INSTANTIATE_TEST_SUITE_P(
    Values, PercentTextTest,
    ::testing::Values(PercentCase{"Zero", 0.0f, "0%"}, PercentCase{"Fraction", 57.9f, "57%"},
                      PercentCase{"TwoDecimals", 77.78f, "77%"},
                      PercentCase{"JustShortOfOne", 0.99f, "0%"},
                      PercentCase{"Whole", 90.0f, "90%"},
                      PercentCase{"RoundingErrorBelowWhole", 99.99998f, "100%"},
                      PercentCase{"Full", 100.0f, "100%"}, PercentCase{"AboveFull", 250.0f, "100%"},
                      PercentCase{"Negative", -3.5f, "0%"},
                      PercentCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), "0%"}),
    engine::test::NameFromField<&PercentCase::name>{});

}  // namespace
}  // namespace washing_test
