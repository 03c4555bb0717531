/*
 * Checks how vectors and optionals are read from JSON and written back, using int, bool, float,
 * string and nested vector elements. Most cases go through decodeValue and decodeError, which
 * decode under the path "value", so expected messages start from that name and add element
 * indices. One case calls the codec directly to look at the target after a failed decode.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CodecTestSupport.h"

namespace engine {
namespace {

using test::decodeError;
using test::decodeValue;
using test::parse;

TEST(VectorCodec, ReplacesTheWholeVector) {
    const std::vector<int> start{9, 9, 9};
    EXPECT_EQ(decodeValue<std::vector<int>>(parse("[1, 2]"), start), (std::vector<int>{1, 2}));
    EXPECT_TRUE(decodeValue<std::vector<int>>(parse("[]"), start).empty());
    // std::vector<bool> has no real bool elements to refer to, so a codec that decodes straight
    // into an element reference would not work for it.
    EXPECT_EQ(decodeValue<std::vector<bool>>(parse("[true, false]")),
              (std::vector<bool>{true, false}));
    EXPECT_EQ(decodeValue<std::vector<std::vector<int>>>(parse("[[1], [], [2, 3]]")),
              (std::vector<std::vector<int>>{{1}, {}, {2, 3}}));
}

TEST(VectorCodec, ErrorsNameTheElementAndLeaveTheVectorAlone) {
    EXPECT_NE(decodeError<std::vector<int>>(parse("{\"a\": 1}"))
                  .find("field 'value': expected an array, got {\"a\":1}"),
              std::string::npos);
    EXPECT_NE(decodeError<std::vector<int>>(parse("[1, 2, \"three\"]"))
                  .find("field 'value[2]': expected a whole number, got \"three\""),
              std::string::npos);
    EXPECT_NE(decodeError<std::vector<std::vector<int>>>(parse("[[1], [2, 2.5]]"))
                  .find("field 'value[1][1]'"),
              std::string::npos);

    DecodeContext ctx;
    std::vector<int> kept{7, 8};
    // The first element is valid and the second fails. The old contents must survive, so elements
    // may not be written into the target as they are read.
    EXPECT_THROW(FieldCodec<std::vector<int>>::decode(parse("[1, null]"), kept, ctx), FieldError);
    EXPECT_EQ(kept, (std::vector<int>{7, 8}));
}

TEST(VectorCodec, WritesAnArray) {
    EXPECT_EQ(FieldCodec<std::vector<std::string>>::encode({"a", "b"}).dump(), "[\"a\",\"b\"]");
    EXPECT_EQ(FieldCodec<std::vector<int>>::encode({}).dump(), "[]");
}

TEST(OptionalCodec, NullMeansEmpty) {
    // The start value is 5, so null has to clear an optional that is already filled, not just
    // leave an empty one alone.
    EXPECT_FALSE(decodeValue<std::optional<int>>(parse("null"), 5).has_value());
    EXPECT_EQ(decodeValue<std::optional<int>>(parse("4")), 4);
    EXPECT_EQ(decodeValue<std::optional<int>>(parse("4"), 1), 4);
    EXPECT_NE(decodeError<std::optional<int>>(parse("\"4\""))
                  .find("field 'value': expected a whole number"),
              std::string::npos);
    EXPECT_EQ(FieldCodec<std::optional<float>>::encode(std::nullopt), Json(nullptr));
    EXPECT_EQ(FieldCodec<std::optional<float>>::encode(1.5f), Json(1.5));
}

}  // namespace
}  // namespace engine
