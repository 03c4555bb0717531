/*
 * Checks what JsonReader::parse accepts, refuses and reports. Two builders generate text of an
 * exact nesting depth for the limit tests, and a table pairs bad text with part of the expected
 * reason. Refusals come back as an empty result plus a filled JsonReadError, so those tests look
 * at both. The remaining tests cover the options and the order of members.
 */
#include "engine/reflect/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {
namespace {

std::string nestedArrays(int depth) {
    // Depth 3 gives [[[]]], so the innermost array is empty and still counts as a level.
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

std::string nestedObjects(int depth) {
    std::string text;
    // Depth 2 gives {"a":{"a":1}}; the innermost member needs a value, and the plain 1 adds no
    // level.
    for (int i = 0; i < depth; ++i)
        text += "{\"a\":";
    text += "1";
    text += std::string(static_cast<std::size_t>(depth), '}');
    return text;
}

TEST(JsonReaderTest, ReadsUpToTheDepthLimitAndRefusesOneLevelMore) {
    for (const auto& make : {nestedArrays, nestedObjects}) {
        EXPECT_TRUE(JsonReader::parse(make(JsonReader::kMaxDepth)).has_value());
        JsonReadError error;
        EXPECT_FALSE(JsonReader::parse(make(JsonReader::kMaxDepth + 1), {}, &error).has_value());
        // The limit is spelled out in this text, so changing kMaxDepth means changing it here too.
        EXPECT_EQ(error.message, "arrays and objects nested deeper than 128 levels");
    }
}

TEST(JsonReaderTest, RefusesTextNestedTensOfThousandsDeepWithoutRunningOutOfStack) {
    // The unclosed text must be refused for its depth, before the missing brackets are noticed.
    for (const std::string& text :
         {nestedArrays(80000), nestedObjects(80000), std::string(80000, '[') /* never closed */}) {
        JsonReadError error;
        EXPECT_FALSE(JsonReader::parse(text, {}, &error).has_value());
        EXPECT_NE(error.message.find("nested deeper"), std::string::npos) << error.message;
        // The sorted json type is a separate instantiation of parse and must hold the same limit.
        EXPECT_FALSE(JsonReader::parse<nlohmann::json>(text).has_value());
    }
}

struct RefusedCase {
    const char* text;
    const char* message;  // part of the reason
};

TEST(JsonReaderTest, RefusesBadTextWithTheReasonAndWhereReadingStopped) {
    const RefusedCase table[] = {
        {"1e999", "number overflow parsing '1e999'"},
        {R"({"a": [1e999]})", "number overflow"},
        {"-1e400", "number overflow"},
        {"{\"a\":}", "syntax error"},
        {"", "syntax error"},
        {"[1] [2]", "expected end of input"},
        {"// note\n{}", "syntax error"},  // comments only where asked for
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.text);
        JsonReadError error;
        EXPECT_FALSE(JsonReader::parse(c.text, {}, &error).has_value());
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
        // The JSON library's own exception prefix must not reach the reader's message.
        EXPECT_EQ(error.message.find("[json.exception"), std::string::npos) << error.message;
        EXPECT_TRUE(error.bytesRead.has_value());
    }
}

TEST(JsonReaderTest, ReadsCommentsAndAFirstValueWhenAsked) {
    const auto withComments =
        JsonReader::parse("// note\n{\"a\": 1 /* one */}", JsonReader::Options{.comments = true});
    ASSERT_TRUE(withComments.has_value());
    EXPECT_EQ((*withComments)["a"], 1);

    // With wholeText off, reading ends after [1, 2] and the rest is ignored.
    const auto first = JsonReader::parse("[1, 2], rest", JsonReader::Options{.wholeText = false});
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size(), 2u);
}

TEST(JsonReaderTest, KeepsMembersInTheOrderWrittenOrSortedByType) {
    const auto ordered = JsonReader::parse(R"({"b": 1, "a": 2})");
    ASSERT_TRUE(ordered.has_value());
    EXPECT_EQ(ordered->begin().key(), "b");
    const auto sorted = JsonReader::parse<nlohmann::json>(R"({"b": 1, "a": 2, "b": 3})");
    ASSERT_TRUE(sorted.has_value());
    EXPECT_EQ(sorted->begin().key(), "a");
    EXPECT_EQ((*sorted)["b"], 3);  // the last of a repeated member, as the ordered form does
    EXPECT_EQ((*JsonReader::parse(R"({"b": 1, "b": 3})"))["b"], 3);
}

}  // namespace
}  // namespace engine::test
