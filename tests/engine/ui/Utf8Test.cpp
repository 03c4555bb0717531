/*
 * Checks decodeUtf8 and isValidUtf8 side by side: well-formed text decodes to its code points and
 * validates, while malformed text still decodes, with U+FFFD standing in for bad bytes, but fails
 * validation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Utf8.h"

namespace engine::test {
namespace {

TEST(Utf8, DecodesEveryLengthOfSequence) {
    // "A", "é" (2 bytes), "清" (3 bytes), "😀" (4 bytes).
    EXPECT_EQ(decodeUtf8("A\xc3\xa9\xe6\xb8\x85\xf0\x9f\x98\x80"),
              (std::u32string{U'A', 0xE9, 0x6E05, 0x1F600}));
    EXPECT_TRUE(isValidUtf8("A\xc3\xa9\xe6\xb8\x85\xf0\x9f\x98\x80"));
    EXPECT_TRUE(decodeUtf8("").empty());
}

TEST(Utf8, MalformedBytesReadAsReplacementAndDecodingGoesOn) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string expected;
    };
    // The counts pin one replacement per bad byte, not per bad sequence: E6 B8 lacks its third
    // byte and gives two, ED A0 80 gives three. Literals are split before "b" and "a" because a
    // hex escape would swallow those letters as further digits.
    const std::vector<Case> cases = {
        {"stray continuation",
         "a\x80"
         "b",
         {U'a', 0xFFFD, U'b'}},
        {"cut off at the end", "a\xe6\xb8", {U'a', 0xFFFD, 0xFFFD}},
        {"cut off by ASCII",
         "\xe6"
         "a",
         {0xFFFD, U'a'}},
        {"overlong slash", "\xc0\xaf", {0xFFFD, 0xFFFD}},
        {"surrogate", "\xed\xa0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"above U+10FFFF", "\xf4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
        {"invalid lead",
         "\xff"
         "x",
         {0xFFFD, U'x'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decodeUtf8(c.bytes), c.expected);
        EXPECT_FALSE(isValidUtf8(c.bytes));
    }
}

}  // namespace
}  // namespace engine::test
