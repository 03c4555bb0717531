/*
 * Checks how vectors, colours and rotations are read from JSON and written back. Good input goes
 * through decodeValue and is compared with the expected value; bad input goes through decodeError,
 * whose text must name the field path, the expected shape and often the value found. Rotations are
 * compared by sameRotation, because different numbers can describe the same turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CodecTestSupport.h"

namespace engine {
namespace {

using test::decodeError;
using test::decodeValue;
using test::parse;

void expectMentions(const std::string& message, const std::vector<std::string>& words) {
    // An empty message means that the input decoded without error. The assertion leaves only this
    // helper, so the calling test carries on with its next check.
    ASSERT_FALSE(message.empty()) << "accepted";
    for (const std::string& word : words)
        EXPECT_NE(message.find(word), std::string::npos) << message;
}

TEST(VectorCodecs, ReadExactlySizedArrays) {
    EXPECT_EQ(decodeValue<Vec2>(parse("[1, -2.5]")), Vec2(1, -2.5f));
    EXPECT_EQ(decodeValue<Vec3>(parse("[0, 1, 2]")), Vec3(0, 1, 2));
    EXPECT_EQ(decodeValue<Vec4>(parse("[1, 2, 3, 4]")), Vec4(1, 2, 3, 4));

    expectMentions(decodeError<Vec2>(parse("[1]")), {"field 'value'", "an array of 2 numbers"});
    expectMentions(decodeError<Vec3>(parse("[1, 2]")),
                   {"field 'value'", "an array of 3 numbers", "got [1,2]"});
    expectMentions(decodeError<Vec3>(parse("[1, 2, 3, 4]")), {"an array of 3 numbers"});
    expectMentions(decodeError<Vec3>(parse("{\"x\": 1}")), {"an array of 3 numbers"});
    // With the right length but a bad element, the path points at that element by its zero-based
    // index, not at the whole array.
    expectMentions(decodeError<Vec3>(parse("[1, \"y\", 3]")),
                   {"field 'value[1]'", "expected a number", "got \"y\""});
    expectMentions(decodeError<Vec4>(parse("[1, 2, 3, null]")), {"field 'value[3]'"});
}

TEST(VectorCodecs, WriteArrays) {
    EXPECT_EQ(FieldCodec<Vec2>::encode({0.5f, 2}).dump(), "[0.5,2.0]");
    // 0.1f must come out as 0.1, not as the longer digits it gets when widened to double, and
    // whole numbers keep their .0.
    EXPECT_EQ(FieldCodec<Vec3>::encode({0.1f, 0, -3}).dump(), "[0.1,0.0,-3.0]");
    EXPECT_EQ(FieldCodec<Vec4>::encode({1, 2, 3, 4}).dump(), "[1.0,2.0,3.0,4.0]");
}

TEST(ColorCodec, ReadsArraysAndHexStrings) {
    struct Case {
        const char* json;
        Color expected;
    };
    // Three numbers or six hex digits leave alpha at 1. In hex, 80 is 128, so the channel is
    // 128/255, and an alpha of 40 is 64/255. Lower-case digits are accepted as well.
    const Case cases[] = {
        {"[1, 0.5, 0]", {1, 0.5f, 0, 1}},
        {"[0.2, 0.4, 0.6, 0.8]", {0.2f, 0.4f, 0.6f, 0.8f}},
        {"[2, 2, 2]", {2, 2, 2, 1}},  // bright emission is allowed
        {"\"#FF8000\"", {1, 128 / 255.0f, 0, 1}},
        {"\"#ff800040\"", {1, 128 / 255.0f, 0, 64 / 255.0f}},
        {"\"#00000000\"", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Decoding starts from white, so a channel that should become 0 but was never written
        // would show up as 1.
        const Color got = decodeValue<Color>(parse(c.json), Color::white());
        EXPECT_FLOAT_EQ(got.r, c.expected.r);
        EXPECT_FLOAT_EQ(got.g, c.expected.g);
        EXPECT_FLOAT_EQ(got.b, c.expected.b);
        EXPECT_FLOAT_EQ(got.a, c.expected.a);
    }
}

TEST(ColorCodec, RejectsOtherShapes) {
    // Covers too few and too many numbers, a name, short hex, digits outside hex, a missing # and
    // a trailing space, then a bare number and an object.
    const char* bad[] = {"[1, 0]",     "[1, 0, 0, 1, 1]", "\"red\"", "\"#FF80\"", "\"#GG0000\"",
                         "\"FF8000\"", "\"#FF8000 \"",    "0.5",     "{}"};
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        expectMentions(
            decodeError<Color>(parse(json)),
            {"field 'value'", "expected a colour", "\"#RRGGBB\"", "got " + parse(json).dump()});
    }
    // Three elements is a valid length, so the error moves from the whole value to the element
    // that is not a number.
    expectMentions(decodeError<Color>(parse("[1, 0, \"x\"]")), {"field 'value[2]'", "a number"});
}

TEST(ColorCodec, WritesFourNumbers) {
    EXPECT_EQ(FieldCodec<Color>::encode({1, 0.5f, 0.25f, 1}).dump(), "[1.0,0.5,0.25,1.0]");
}

// True when a and b are the same rotation (q and -q included).
bool sameRotation(const Quat& a, const Quat& b) {
    // For unit quaternions the dot product is the cosine of half the angle between them, and abs
    // makes q and -q equal. The tolerance lets through a difference of about 0.16 degrees. Both
    // inputs must have unit length, or the product no longer measures an angle.
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

TEST(QuatCodec, ReadsEulerDegreesOrAQuaternion) {
    EXPECT_TRUE(
        sameRotation(decodeValue<Quat>(parse("[10, 20, 30]")), quatFromEulerDegrees({10, 20, 30})));
    EXPECT_TRUE(sameRotation(decodeValue<Quat>(parse("[0, 90, 0]")),
                             glm::angleAxis(glm::radians(90.0f), Vec3{0, 1, 0})));
    // {"quat": [x, y, z, w]}, normalised.
    const Quat fromObject = decodeValue<Quat>(parse("{\"quat\": [0, 0, 2, 2]}"));
    // [0, 0, 2, 2] has length 2.83 and normalises to about [0, 0, 0.707, 0.707], a quarter turn
    // about z.
    EXPECT_TRUE(sameRotation(fromObject, glm::angleAxis(glm::radians(90.0f), Vec3{0, 0, 1})));
    // Length is checked separately, since sameRotation would also pass a quaternion that is too
    // long.
    EXPECT_NEAR(glm::length(fromObject), 1.0f, 1e-6f);
}

TEST(QuatCodec, RejectsOtherShapes) {
    // A bare array of four numbers is refused: a quaternion has to be wrapped in "quat", with no
    // other member beside it.
    const char* bad[] = {"[1, 2]",
                         "[1, 2, 3, 4]",
                         "{\"euler\": [0, 0, 0]}",
                         "{\"quat\": [0, 0, 0, 1], \"extra\": 1}",
                         "\"up\"",
                         "7"};
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        expectMentions(decodeError<Quat>(parse(json)),
                       {"field 'value'", "expected a rotation", "got "});
    }
    // A quaternion of zero length has no direction to normalise, so it is an error rather than the
    // identity.
    expectMentions(decodeError<Quat>(parse("{\"quat\": [0, 0, 0, 0]}")),
                   {"field 'value.quat'", "non-zero length"});
    expectMentions(decodeError<Quat>(parse("{\"quat\": [0, 0, 1]}")),
                   {"field 'value.quat'", "an array of 4 numbers"});
    expectMentions(decodeError<Quat>(parse("[0, true, 0]")), {"field 'value[1]'", "a number"});
}

TEST(QuatCodec, WritesEulerDegreesThatReadBackAsTheSameRotation) {
    const Quat rotations[] = {kIdentityRotation, quatFromEulerDegrees({10, 20, 30}),
                              quatFromEulerDegrees({90, 45, 0}),
                              glm::normalize(Quat{0.3f, -0.5f, 0.2f, 0.8f})};
    // Several sets of Euler angles can give the same rotation, so the round trip compares
    // rotations and not the angles written.
    for (const Quat& rotation : rotations) {
        const Json written = FieldCodec<Quat>::encode(rotation);
        ASSERT_TRUE(written.is_array());
        ASSERT_EQ(written.size(), 3u);
        EXPECT_TRUE(sameRotation(decodeValue<Quat>(written), rotation)) << written.dump();
    }
}

}  // namespace
}  // namespace engine
