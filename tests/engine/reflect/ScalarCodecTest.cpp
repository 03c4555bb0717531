/*
 * Checks how booleans, integers, floating-point numbers and strings are read and written, and how
 * long values look in errors. Good input is compared after decodeValue, while expectRejected runs
 * tables of bad input through decodeError and looks for the path and the expected words. Numbers
 * are tried both as JSON integers and with a fraction or exponent, since the parser stores these
 * differently and the range must hold for both.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "CodecTestSupport.h"

namespace engine {
namespace {

using test::decodeError;
using test::decodeValue;
using test::parse;

// A bad input and the words its error must contain besides the path.
struct BadCase {
    const char* json;
    std::vector<std::string> mentions;
};

// T cannot be deduced from the table, so callers name it. The first input that is wrongly accepted
// ends the table, because the assertion returns from this function.
template <class T>
void expectRejected(const std::vector<BadCase>& cases) {
    for (const BadCase& bad : cases) {
        SCOPED_TRACE(bad.json);
        const std::string message = decodeError<T>(parse(bad.json));
        ASSERT_FALSE(message.empty()) << "accepted";
        EXPECT_NE(message.find("field 'value'"), std::string::npos) << message;
        for (const std::string& word : bad.mentions)
            EXPECT_NE(message.find(word), std::string::npos) << message;
    }
}

TEST(BoolCodec, ReadsOnlyTrueAndFalse) {
    EXPECT_TRUE(decodeValue<bool>(parse("true")));
    // The start value is true, so the check fails unless decoding really writes false.
    EXPECT_FALSE(decodeValue<bool>(parse("false"), true));
    expectRejected<bool>({
        {"1", {"expected true or false", "got 1"}},
        {"\"true\"", {"expected true or false", "got \"true\""}},
        {"null", {"got null"}},
    });
    EXPECT_EQ(FieldCodec<bool>::encode(true), Json(true));
}

TEST(IntegerCodec, ReadsWholeNumbers) {
    EXPECT_EQ(decodeValue<int>(parse("42")), 42);
    EXPECT_EQ(decodeValue<int>(parse("-7")), -7);
    // 3.0 and -2e3 are stored as floating point by the parser, yet count as whole because they
    // have no fractional part.
    EXPECT_EQ(decodeValue<int>(parse("3.0")), 3);
    EXPECT_EQ(decodeValue<int>(parse("-2e3")), -2000);
    expectRejected<int>({
        {"3.5", {"expected a whole number", "got 3.5"}},
        {"\"big\"", {"expected a whole number", "got \"big\""}},
        {"true", {"expected a whole number", "got true"}},
        {"[1]", {"got [1]"}},
    });
}

TEST(IntegerCodec, EnforcesTheRangeOfEachType) {
    EXPECT_EQ(decodeValue<std::int8_t>(parse("-128")), -128);
    EXPECT_EQ(decodeValue<std::int8_t>(parse("127")), 127);
    EXPECT_EQ(decodeValue<std::uint8_t>(parse("255")), 255);
    EXPECT_EQ(decodeValue<std::int16_t>(parse("-32768")), -32768);
    EXPECT_EQ(decodeValue<std::int32_t>(parse("2147483647")), 2147483647);
    EXPECT_EQ(decodeValue<std::int64_t>(parse("-9223372036854775808")),
              std::numeric_limits<std::int64_t>::min());
    // The largest 64-bit unsigned value does not fit a signed integer or a double exactly, so it
    // must be read from the parser's unsigned form.
    EXPECT_EQ(decodeValue<std::uint64_t>(parse("18446744073709551615")),
              std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(decodeValue<std::uint32_t>(parse("4294967295.0")), 4294967295u);
    // Character types are read as numbers within their range, not as text.
    EXPECT_EQ(decodeValue<signed char>(parse("-5")), -5);
    EXPECT_EQ(decodeValue<char16_t>(parse("65535")), u'\xffff');

    expectRejected<std::int8_t>(
        {{"128", {"out of range", "-128 to 127"}}, {"-129", {"out of range"}}});
    expectRejected<char16_t>({{"65536", {"0 to 65535"}}});
    expectRejected<std::uint8_t>({{"256", {"0 to 255"}}, {"-1", {"out of range"}}});
    expectRejected<std::uint16_t>({{"-1.0", {"out of range"}}});
    // Each value is one step outside the range: the first as an integer, the second as floating
    // point.
    expectRejected<std::int32_t>(
        {{"2147483648", {"out of range"}}, {"-2147483649.0", {"out of range"}}});
    expectRejected<std::uint32_t>({{"4294967296.0", {"out of range"}}});
    // 9223372036854775808 is 2^63, one more than the largest signed value, and fits only the
    // parser's unsigned form.
    expectRejected<std::int64_t>(
        {{"9223372036854775808", {"out of range"}}, {"9.3e18", {"out of range"}}});
    expectRejected<std::uint64_t>({{"-1", {"out of range"}}, {"1.9e19", {"out of range"}}});
}

TEST(IntegerCodec, WritesJsonIntegers) {
    EXPECT_EQ(FieldCodec<int>::encode(-5).dump(), "-5");
    EXPECT_EQ(FieldCodec<std::uint64_t>::encode(18446744073709551615u).dump(),
              "18446744073709551615");
    // An 8-bit integer must be written as a number, not as a character.
    EXPECT_EQ(FieldCodec<std::int8_t>::encode(-3).dump(), "-3");
}

TEST(FloatCodec, ReadsAnyFiniteNumber) {
    EXPECT_FLOAT_EQ(decodeValue<float>(parse("2.5")), 2.5f);
    EXPECT_FLOAT_EQ(decodeValue<float>(parse("3")), 3.0f);
    EXPECT_FLOAT_EQ(decodeValue<float>(parse("-1e-3")), -0.001f);
    // A double cannot hold this integer exactly; it rounds to 2^64, as does the literal it is
    // compared with.
    EXPECT_DOUBLE_EQ(decodeValue<double>(parse("18446744073709551615")), 18446744073709551615.0);
    EXPECT_DOUBLE_EQ(decodeValue<double>(parse("1e300")), 1e300);
    // Numbers in quotes are not converted, even when the text is a valid number. 3.4028236e38 lies
    // just beyond the largest float and would round to infinity.
    expectRejected<float>({
        {"\"NaN\"", {"expected a number", "got \"NaN\""}},
        {"\"1.5\"", {"expected a number"}},
        {"null", {"expected a number", "got null"}},
        {"1e39", {"out of range"}},
        {"3.4028236e38", {"out of range"}},
    });
    expectRejected<double>({{"\"inf\"", {"expected a number"}}, {"{}", {"got {}"}}});
}

TEST(FloatCodec, WritesTheShortestTextThatReadsBack) {
    EXPECT_EQ(FieldCodec<float>::encode(0.1f).dump(), "0.1");
    EXPECT_EQ(FieldCodec<float>::encode(-2.5f).dump(), "-2.5");
    // These include the largest float, the smallest normal and subnormal ones, and 16777217, which
    // a float rounds to 16777216. Read as a double, 3.4028235e38 is slightly above the largest
    // float, so a range check made before rounding to float would wrongly refuse it.
    const float awkward[] = {0.1f,   1.0f / 3.0f, 3.4028235e38f, 1.17549435e-38f,
                             1e-45f, 16777217.0f, -0.0f,         123456.789f};
    for (float value : awkward) {
        SCOPED_TRACE(value);
        // Going through dump and parse tests the written text itself, not just the number held in
        // memory.
        const Json text = Json::parse(FieldCodec<float>::encode(value).dump());
        EXPECT_EQ(decodeValue<float>(text), value);
    }
}

TEST(StringCodec, ReadsStringsOnly) {
    EXPECT_EQ(decodeValue<std::string>(parse("\"Nozzle \\u00e9\"")), "Nozzle \xc3\xa9");
    EXPECT_EQ(decodeValue<std::string>(parse("\"\"")), "");
    expectRejected<std::string>({{"5", {"expected a string", "got 5"}}, {"null", {"got null"}}});
    EXPECT_EQ(FieldCodec<std::string>::encode("hi"), Json("hi"));
}

TEST(ErrorRendering, LongValuesAreShortened) {
    // The full array would take 1891 characters; the message must stay below 120 while still
    // showing how the value starts.
    Json big = Json::array();
    for (int i = 0; i < 500; ++i)
        big.push_back(i);
    const std::string message = decodeError<std::string>(big);
    EXPECT_LT(message.size(), 120u) << message;
    EXPECT_NE(message.find("got [0,1,2,"), std::string::npos) << message;
    EXPECT_NE(message.find("..."), std::string::npos) << message;
}

}  // namespace
}  // namespace engine
