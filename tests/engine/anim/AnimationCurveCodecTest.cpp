/*
 * Checks how animation curves are read from JSON and written back. Most tests go through one
 * decode helper, which parses a text, applies it to a starting curve and returns the result, so
 * they can compare keys, wrap modes and sampled values. A second helper turns a refused text into
 * its error message, and a parameterised suite matches that message against the expected field
 * path and problem. The round trip test joins both directions by decoding what the encoder wrote.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldError.h"
#include "tests/support/CaseName.h"

namespace engine::test {
namespace {

// The curve is decoded in place over the by-value copy of start, so members missing from the text
// keep what start had, and the caller's curve is not changed.
AnimationCurve decode(const std::string& text, AnimationCurve start = {}) {
    DecodeContext ctx;
    // Has to stay alive during the decode: it puts "curve" at the front of the field paths, which
    // is why the errors below read like curve.keys[1].
    DecodeContext::PathScope scope(ctx, "curve");
    FieldCodec<AnimationCurve>::decode(Json::parse(text), start, ctx);
    return start;
}

std::string decodeError(const std::string& text) {
    try {
        decode(text);
    } catch (const FieldError& error) {
        // Only FieldError is turned into text. Any other exception leaves this helper and fails
        // the test that called it.
        return error.what();
    }
    return "";
}

TEST(AnimationCurveCodecTest, ReadsKeysWithOrWithoutTangentsAndWrapModes) {
    const AnimationCurve curve = decode(
        R"({"keys": [[0, 0, 0, 2], [2, 1, -1, 0], [3, 1]], "preWrap": "PingPong",
            "postWrap": "Loop"})");
    ASSERT_EQ(curve.keyCount(), 3u);
    EXPECT_EQ(curve.keys()[0], (Keyframe{0, 0, 0, 2}));
    // A key of two numbers is time and value, and both tangents become 0. Four numbers add the in
    // tangent and then the out tangent.
    EXPECT_EQ(curve.keys()[2], (Keyframe{3, 1, 0, 0}));
    EXPECT_EQ(curve.preWrapMode(), CurveWrapMode::PingPong);
    EXPECT_EQ(curve.postWrapMode(), CurveWrapMode::Loop);
    // Halfway through the two-second first segment: 0.5 from the rise, 0.125 × 2 × 2 = 0.5 from
    // the out tangent and 0.125 × 2 × 1 = 0.25 from the in tangent.
    EXPECT_NEAR(curve.evaluate(1.0f), 1.25f, 1e-6f);
    EXPECT_NEAR(curve.evaluate(4.0f), 1.25f, 1e-6f);  // loops back to t = 1
}

TEST(AnimationCurveCodecTest, ReadsTheShortForms) {
    EXPECT_EQ(decode(R"({"linear": [0, 1, 4, 3]})"), AnimationCurve::linear(0, 1, 4, 3));
    EXPECT_EQ(decode(R"({"easeInOut": [1, 0, 2, 5]})"), AnimationCurve::easeInOut(1, 0, 2, 5));
    const AnimationCurve looped = decode(R"({"linear": [0, 0, 1, 1], "postWrap": "Loop"})");
    EXPECT_NEAR(looped.evaluate(1.25f), 0.25f, 1e-6f);
    // A bare number is a curve with that value at every time.
    const AnimationCurve constant = decode("2.5");
    EXPECT_FLOAT_EQ(constant.evaluate(-3.0f), 2.5f);
    EXPECT_FLOAT_EQ(constant.evaluate(8.0f), 2.5f);
}

TEST(AnimationCurveCodecTest, WritesKeysThatReadBackTheSameCurve) {
    // The values are picked to strain the round trip: 0.1f has no exact binary form, and JSON has
    // no number for infinity, so that tangent is written as a string. The final comparison is for
    // equality, without a tolerance.
    AnimationCurve curve({Keyframe{0, 0.1f, 0, 1.5f}, Keyframe{0.5f, -2, 3, 3},
                          Keyframe{1, 0, std::numeric_limits<float>::infinity(), 0}});
    curve.setPreWrapMode(CurveWrapMode::Loop);
    curve.setPostWrapMode(CurveWrapMode::PingPong);
    const Json written = FieldCodec<AnimationCurve>::encode(curve);
    EXPECT_EQ(written["postWrap"], "PingPong");
    EXPECT_EQ(written["keys"][2][2], "Infinity");
    EXPECT_EQ(decode(written.dump()), curve);
}

TEST(AnimationCurveCodecTest, AbsentMembersKeepTheirValues) {
    // The second text holds only postWrap, so the keys and the pre-wrap mode can only have come
    // from base.
    const AnimationCurve base = decode(R"({"linear": [0, 0, 1, 1], "preWrap": "Loop"})");
    const AnimationCurve changed = decode(R"({"postWrap": "PingPong"})", base);
    EXPECT_EQ(changed.keys(), base.keys());
    EXPECT_EQ(changed.preWrapMode(), CurveWrapMode::Loop);
    EXPECT_EQ(changed.postWrapMode(), CurveWrapMode::PingPong);
}

// The message is a fragment to search for, not the whole error. Several begin with the end of a
// quoted path, which pins the exact element that is blamed.
struct BadCurve {
    const char* json;
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadCurve.
void PrintTo(const BadCurve& c, std::ostream* os) {
    *os << c.json << " (refused with \"" << c.message << "\")";
}

class AnimationCurveCodecErrors : public ::testing::TestWithParam<BadCurve> {};

TEST_P(AnimationCurveCodecErrors, NamesTheFieldAndTheProblem) {
    const std::string error = decodeError(GetParam().json);
    EXPECT_NE(error.find(GetParam().message), std::string::npos)
        << "for " << GetParam().json << " got: " << error;
}

// Some cases are refused for less obvious reasons. A repeated time is blamed on the later key,
// index 1. Three numbers are neither a plain key nor one with both tangents. Equal ease times, 1
// and 1, leave a segment of no length. Giving keys beside linear is refused even though the list
// is empty, and a misspelt member is an error instead of being ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationCurveCodecErrors,
    ::testing::Values(
        BadCurve{R"("fast")", "expected a curve"},
        BadCurve{R"({"keys": [[0, 1], [0, 2]]})", "curve.keys[1]': two keys at time 0"},
        BadCurve{R"({"keys": [[0, 1, 2]]})", "curve.keys[0]': expected [time, value]"},
        BadCurve{R"({"keys": [[0, "high"]]})", "curve.keys[0][1]'"},
        BadCurve{R"({"keys": [[0, 1, "Up", 0]]})", "\"Infinity\""},
        BadCurve{R"({"keys": {"t": 0}})", "expected an array of keys"},
        BadCurve{R"({"linear": [0, 1, 2]})", "curve.linear': expected [t0, v0, t1, v1]"},
        BadCurve{R"({"easeInOut": [1, 0, 1, 5]})", "the two times must differ"},
        BadCurve{R"({"linear": [0, 0, 1, 1], "keys": []})", "only one of keys, linear"},
        BadCurve{R"({"postWrap": "Repeat"})", "curve.postWrap'"},
        BadCurve{R"({"kees": []})", "unknown curve member 'kees'"}),
    NameFromField<&BadCurve::json>{});

}  // namespace
}  // namespace engine::test
