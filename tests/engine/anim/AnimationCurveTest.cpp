/*
 * Checks the arithmetic of animation curves: cubic Hermite interpolation between sorted keys, the
 * helpers that build common shapes, steps made by infinite tangents, and the mapping of times
 * before the first or after the last key. The tests build a curve in code, sample it and compare
 * with values worked out by hand. A parameterised suite runs the wrap modes over one straight
 * line, chosen so that the sampled value reveals the wrapped time. The last test edits the key
 * list and checks the order and the returned indices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "tests/support/CaseName.h"

namespace engine::test {
namespace {

// The slope of the curve at t, from the left or the right of it.
float slopeAt(const AnimationCurve& curve, float t, float side) {
    // With side -1 the step is negative, and dividing by it still gives the slope with its proper
    // sign. The measurement has to stay on one side because a clamped curve is flat beyond its end
    // keys.
    const float h = 1e-3f * side;
    return (curve.evaluate(t + h) - curve.evaluate(t)) / h;
}

TEST(AnimationCurveTest, EvaluatesCubicHermiteWithTangentsScaledBySegmentLength) {
    // A two-second segment: 0 leaving with slope 2, arriving at 1 with slope -1.
    const AnimationCurve curve({Keyframe{0, 0, 0, 2}, Keyframe{2, 1, -1, 0}});
    // By hand: h10 and h11 weigh length × tangent, so s = 0.5 gives
    // 0.125·2·2 + 0.5·1 + (-0.125)·2·(-1) = 1.25, and s = 0.25 gives
    // 0.140625·4 + 0.15625 + (-0.046875)·(-2) = 0.8125.
    EXPECT_NEAR(curve.evaluate(1.0f), 1.25f, 1e-6f);
    // For these keys the cubic reduces to 2t - 0.75t², which gives 1 - 0.1875 = 0.8125 here and is
    // a quick check on the other samples.
    EXPECT_NEAR(curve.evaluate(0.5f), 0.8125f, 1e-6f);
    EXPECT_FLOAT_EQ(curve.evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(2.0f), 1.0f);
    // Leaves and arrives with the keys' slopes, in value per second.
    EXPECT_NEAR(slopeAt(curve, 0.0f, +1), 2.0f, 5e-3f);
    // The difference taken over 1e-3 s is off from the true slope by 0.75 × 1e-3, well inside the
    // tolerance.
    EXPECT_NEAR(slopeAt(curve, 2.0f, -1), -1.0f, 5e-3f);
}

TEST(AnimationCurveTest, PicksTheSegmentAroundTheTimeAmongSeveralKeys) {
    // Keys given out of order are sorted; zero tangents make each segment an ease.
    const AnimationCurve curve({Keyframe{4, 0, 0, 0}, Keyframe{0, 0, 0, 0}, Keyframe{2, 8, 0, 0}});
    ASSERT_EQ(curve.keyCount(), 3u);
    EXPECT_FLOAT_EQ(curve.keys()[1].time, 2.0f);
    // h01(0.25) = 0.15625 of the rise in each half.
    EXPECT_NEAR(curve.evaluate(0.5f), 8 * 0.15625f, 1e-5f);
    // The middle of an ease is half its rise, 8 / 2 = 4.
    EXPECT_NEAR(curve.evaluate(1.0f), 4.0f, 1e-5f);
    EXPECT_FLOAT_EQ(curve.evaluate(2.0f), 8.0f);
    // This is three quarters through the falling segment from 2 to 4, so 0.15625 of the height is
    // left.
    EXPECT_NEAR(curve.evaluate(3.5f), 8 * 0.15625f, 1e-5f);
}

TEST(AnimationCurveTest, HelpersBuildLinesEasesAndConstants) {
    // The line runs from (1, 10) to (3, 20), so both tangents are 10 / 2 = 5 per second. At 1.5 it
    // gives 10 + 5 × 0.5 = 12.5.
    const AnimationCurve line = AnimationCurve::linear(1, 10, 3, 20);
    EXPECT_FLOAT_EQ(line.keys()[0].outTangent, 5.0f);
    EXPECT_FLOAT_EQ(line.keys()[1].inTangent, 5.0f);
    EXPECT_NEAR(line.evaluate(1.5f), 12.5f, 1e-5f);
    EXPECT_NEAR(line.evaluate(2.9f), 19.5f, 1e-4f);
    EXPECT_FLOAT_EQ(line.evaluate(-7.0f), 10.0f);  // clamped
    EXPECT_FLOAT_EQ(line.evaluate(9.0f), 20.0f);

    const AnimationCurve ease = AnimationCurve::easeInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(ease.evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(ease.evaluate(0.75f), 1.0f - 0.15625f, 1e-6f);
    EXPECT_NEAR(slopeAt(ease, 0.0f, +1), 0.0f, 5e-3f);
    EXPECT_NEAR(slopeAt(ease, 1.0f, -1), 0.0f, 5e-3f);

    // The arguments are start time, end time and value. Samples outside 0 to 2 must give the same
    // value as those inside.
    const AnimationCurve flat = AnimationCurve::constant(0, 2, 7.5f);
    for (float t : {-1.0f, 0.0f, 0.7f, 2.0f, 30.0f})
        EXPECT_FLOAT_EQ(flat.evaluate(t), 7.5f) << t;
}

TEST(AnimationCurveTest, OneKeyIsConstantAndNoKeysIsZero) {
    EXPECT_FLOAT_EQ(AnimationCurve{}.evaluate(3.0f), 0.0f);
    // One key spans no time, so there is no period to loop over. Its value has to come back
    // whatever the wrap mode, and its tangents of 9 must have no effect.
    AnimationCurve one({Keyframe{2, 4.5f, 9, 9}});
    one.setPostWrapMode(CurveWrapMode::Loop);
    for (float t : {-5.0f, 2.0f, 2.5f, 100.0f})
        EXPECT_FLOAT_EQ(one.evaluate(t), 4.5f) << t;
}

TEST(AnimationCurveTest, InfiniteTangentMakesAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite out tangent holds the left key's value until the next key's time, where the new
    // value takes over at once. Putting infinity into the Hermite sum would give no usable number.
    const AnimationCurve steps({Keyframe{0, 1, 0, inf}, Keyframe{1, 5, 0, 0}});
    EXPECT_FLOAT_EQ(steps.evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(steps.evaluate(0.999f), 1.0f);
    EXPECT_FLOAT_EQ(steps.evaluate(1.0f), 5.0f);
}

// The unnamed namespace keeps this type apart from the WrapCase in the legacy animation tests,
// which has other fields.
struct WrapCase {
    CurveWrapMode pre;
    CurveWrapMode post;
    float time;
    float expected;
};
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << enumName(c.pre) << " before, " << enumName(c.post) << " after: " << c.expected
        << " at t = " << c.time;
}

class AnimationCurveWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(AnimationCurveWrap, MapsTimesOutsideTheKeysAsTheModeSays) {
    // value = t - 1 on [1, 3].
    AnimationCurve curve = AnimationCurve::linear(1, 0, 3, 2);
    curve.setPreWrapMode(GetParam().pre);
    curve.setPostWrapMode(GetParam().post);
    EXPECT_NEAR(curve.evaluate(GetParam().time), GetParam().expected, 1e-5f)
        << "t = " << GetParam().time;
}

constexpr auto kClamp = CurveWrapMode::Clamp;
constexpr auto kLoop = CurveWrapMode::Loop;
constexpr auto kPing = CurveWrapMode::PingPong;

INSTANTIATE_TEST_SUITE_P(
    Modes, AnimationCurveWrap,
    ::testing::Values(WrapCase{kClamp, kClamp, 0.0f, 0.0f}, WrapCase{kClamp, kClamp, 5.0f, 2.0f},
                      // Loop: 3.5 -> 1.5, 4 -> 2, 0.5 -> 2.5, 0 -> 2.
                      WrapCase{kClamp, kLoop, 3.5f, 0.5f}, WrapCase{kClamp, kLoop, 4.0f, 1.0f},
                      WrapCase{kClamp, kLoop, 7.25f, 0.25f}, WrapCase{kLoop, kClamp, 0.5f, 1.5f},
                      WrapCase{kLoop, kClamp, 0.0f, 1.0f},
                      // Only the side that is past its key wraps.
                      WrapCase{kLoop, kClamp, 4.0f, 2.0f}, WrapCase{kClamp, kLoop, 0.0f, 0.0f},
                      // Ping-pong: 3.5 -> 2.5, 4.5 -> 1.5, 5.5 -> 1.5 going up again, 0 -> 2.
                      WrapCase{kClamp, kPing, 3.5f, 1.5f}, WrapCase{kClamp, kPing, 4.5f, 0.5f},
                      WrapCase{kClamp, kPing, 5.5f, 0.5f}, WrapCase{kClamp, kPing, 6.5f, 1.5f},
                      WrapCase{kPing, kClamp, 0.0f, 1.0f}, WrapCase{kPing, kClamp, 0.5f, 0.5f},
                      WrapCase{kPing, kClamp, -1.5f, 1.5f}),
    [](const auto& info) {
        // GoogleTest needs a different name for each case. The expected value is not part of the
        // name, so two cases must not share both modes and the time.
        return caseNameOf(info.param.pre, info.param.post, "at", info.param.time);
    });

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndRefusesATakenTime) {
    AnimationCurve curve = AnimationCurve::linear(0, 0, 2, 2);
    // The return value is the index where the key landed, or -1 when a key already has that time.
    EXPECT_EQ(curve.addKey(1.0f, 5.0f), 1);
    EXPECT_EQ(curve.addKey(1.0f, 9.0f), -1);
    // A key before all others takes index 0 and moves the rest up by one.
    EXPECT_EQ(curve.addKey(-1.0f, 3.0f), 0);
    ASSERT_EQ(curve.keyCount(), 4u);
    // Still 5: the refused key with value 9 did not replace the one already there.
    EXPECT_FLOAT_EQ(curve.evaluate(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(curve.startTime(), -1.0f);
    EXPECT_FLOAT_EQ(curve.endTime(), 2.0f);
    // Index 1 is now the key at time 0. An index past the end returns false and removes nothing.
    EXPECT_TRUE(curve.removeKey(1));
    EXPECT_FALSE(curve.removeKey(10));
    EXPECT_EQ(curve.keyCount(), 3u);
}

}  // namespace
}  // namespace engine::test
