// The easing formulas against known values of the standard curves, and the properties every
// pair of in / out curves shares.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/reflect/EnumNames.h"
#include "tests/support/CaseName.h"
#include "tween/EaseFunctions.h"

namespace tween {
namespace {

// One point that a curve must pass through. The test passes no options to evaluate, so each
// expected value holds for the default overshoot, amplitude, period and number of passes only.
struct KnownValue {
    Ease kind;
    float t;
    float expected;
};

using engine::test::enumName;

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of KnownValue;
// otherwise a failing case would be printed as raw bytes.
void PrintTo(const KnownValue& k, std::ostream* os) {
    *os << enumName(k.kind) << " at " << k.t << " is " << k.expected;
}

// Case names are built from the ease and t, not from PrintTo: Flash at 1/6 becomes
// "Flash_at_0p166667". An ease may have several rows, but two rows with the same ease and the same
// printed t would collide.
class EaseKnownValueTest : public ::testing::TestWithParam<KnownValue> {};

TEST_P(EaseKnownValueTest, MatchesTheStandardCurve) {
    const KnownValue& k = GetParam();
    // The table holds decimals rounded to about seven places, so the tolerance has to cover that
    // rounding as well as the float error of the formula.
    EXPECT_NEAR(EaseFunctions::evaluate(k.kind, k.t), k.expected, 2e-5f)
        << enumName(k.kind) << " at " << k.t;
}

// Worked out by hand from the classic formulas (back overshoot 1.70158, elastic amplitude 1
// and period 0.3, or 0.45 in-out).
INSTANTIATE_TEST_SUITE_P(
    StandardCurves, EaseKnownValueTest,
    ::testing::Values(
        KnownValue{Ease::Linear, 0.3f, 0.3f}, KnownValue{Ease::InSine, 0.5f, 0.2928932f},
        KnownValue{Ease::OutSine, 0.5f, 0.7071068f}, KnownValue{Ease::InOutSine, 0.25f, 0.1464466f},
        KnownValue{Ease::InQuad, 0.5f, 0.25f}, KnownValue{Ease::OutQuad, 0.5f, 0.75f},
        KnownValue{Ease::InOutQuad, 0.25f, 0.125f}, KnownValue{Ease::InOutQuad, 0.75f, 0.875f},
        KnownValue{Ease::InCubic, 0.5f, 0.125f}, KnownValue{Ease::OutCubic, 0.5f, 0.875f},
        KnownValue{Ease::InOutCubic, 0.25f, 0.0625f}, KnownValue{Ease::InQuart, 0.5f, 0.0625f},
        KnownValue{Ease::OutQuart, 0.5f, 0.9375f}, KnownValue{Ease::InOutQuart, 0.25f, 0.03125f},
        KnownValue{Ease::InQuint, 0.5f, 0.03125f}, KnownValue{Ease::OutQuint, 0.5f, 0.96875f},
        KnownValue{Ease::InOutQuint, 0.75f, 0.984375f}, KnownValue{Ease::InExpo, 0.5f, 0.03125f},
        KnownValue{Ease::InExpo, 0.0f, 0.0f}, KnownValue{Ease::OutExpo, 0.5f, 0.96875f},
        KnownValue{Ease::OutExpo, 1.0f, 1.0f}, KnownValue{Ease::InOutExpo, 0.25f, 0.015625f},
        KnownValue{Ease::InCirc, 0.5f, 0.1339746f}, KnownValue{Ease::OutCirc, 0.5f, 0.8660254f},
        KnownValue{Ease::InOutCirc, 0.25f, 0.0669873f},
        KnownValue{Ease::InElastic, 0.5f, -0.015625f},
        KnownValue{Ease::OutElastic, 0.5f, 1.015625f},
        KnownValue{Ease::InOutElastic, 0.25f, 0.0119694f},
        KnownValue{Ease::InBack, 0.5f, -0.0876975f}, KnownValue{Ease::OutBack, 0.5f, 1.0876975f},
        KnownValue{Ease::InOutBack, 0.25f, -0.0996818f}, KnownValue{Ease::OutBounce, 0.2f, 0.3025f},
        KnownValue{Ease::OutBounce, 0.5f, 0.765625f}, KnownValue{Ease::InBounce, 0.5f, 0.234375f},
        KnownValue{Ease::InOutBounce, 0.25f, 0.1171875f},
        // Three passes by default: there, back, there again.
        KnownValue{Ease::Flash, 1.0f / 6.0f, 0.5f}, KnownValue{Ease::Flash, 1.0f / 3.0f, 1.0f},
        KnownValue{Ease::Flash, 0.5f, 0.5f}, KnownValue{Ease::InFlash, 1.0f / 6.0f, 0.25f},
        KnownValue{Ease::InFlash, 0.5f, 0.75f}, KnownValue{Ease::OutFlash, 1.0f / 6.0f, 0.75f},
        KnownValue{Ease::InOutFlash, 1.0f / 12.0f, 0.125f}),
    [](const auto& info) { return engine::test::caseNameOf(info.param.kind, "at", info.param.t); });

// Walks the enum's name list, so an ease added to that list is checked here without a new row.
TEST(EaseFunctionsTest, EveryKindStartsAtZeroAndEndsAtOne) {
    for (const auto& [kind, name] : engine::EnumNames<Ease>::values) {
        EXPECT_NEAR(EaseFunctions::evaluate(kind, 0.0f), 0.0f, 1e-6f) << name;
        // The flash eases pass only because their default number of passes is odd;
        // ShapeOptionsChangeTheCurves shows two passes ending at 0.
        EXPECT_NEAR(EaseFunctions::evaluate(kind, 1.0f), 1.0f, 1e-6f) << name;
        // Outside 0..1 and not-a-number read as the ends.
        EXPECT_EQ(EaseFunctions::evaluate(kind, -0.5f), EaseFunctions::evaluate(kind, 0.0f));
        // Exact equality: an input past an end must give the very value of that end, not one close
        // to it.
        EXPECT_EQ(EaseFunctions::evaluate(kind, 7.0f), EaseFunctions::evaluate(kind, 1.0f));
        // Comparisons with not-a-number are false, so a plain range check can let it through. It
        // has to read as the start, exactly 0.
        EXPECT_EQ(EaseFunctions::evaluate(kind, std::nanf("")), 0.0f) << name;
    }
}

// Checks in(t) = 1 - out(1 - t), a half turn of the curve about its middle. For the quad family at
// 0.25, in gives 0.0625 and out at 0.75 gives 0.9375, which add up to 1.
TEST(EaseFunctionsTest, InIsOutMirroredAndInOutIsSymmetric) {
    // The order within a row matters: the loop below reads index 0 as in, 1 as out and 2 as
    // in-out.
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const auto& f : families) {
        // A sixteenth is exact in binary, so t lands on 1 without drift and both ends are among
        // the 17 samples. A step such as 0.1 would gather rounding error.
        for (float t = 0.0f; t <= 1.0f; t += 0.0625f) {
            EXPECT_NEAR(EaseFunctions::evaluate(f[0], t),
                        1.0f - EaseFunctions::evaluate(f[1], 1.0f - t), 1e-5f)
                << enumName(f[0]) << " at " << t;
            EXPECT_NEAR(EaseFunctions::evaluate(f[2], t),
                        1.0f - EaseFunctions::evaluate(f[2], 1.0f - t), 1e-5f)
                << enumName(f[2]) << " at " << t;
        }
        // At the middle the symmetry reads v = 1 - v, so the two halves must meet at 0.5.
        EXPECT_NEAR(EaseFunctions::evaluate(f[2], 0.5f), 0.5f, 1e-5f) << enumName(f[2]);
    }
}

TEST(EaseFunctionsTest, ShapeOptionsChangeTheCurves) {
    EaseOptions noOvershoot;
    noOvershoot.overshoot = 0.0f;
    // The back formula t * t * ((s + 1) * t - s) shrinks to t cubed when s is 0, hence 0.125 at
    // one half.
    EXPECT_NEAR(EaseFunctions::evaluate(Ease::InBack, 0.5f, noOvershoot), 0.125f, 1e-6f)
        << "a back ease without overshoot is cubic";

    EaseOptions twoPasses;
    twoPasses.flashes = 2;
    // Each of two passes takes half the time, so 0.5 is the far end of the first one.
    EXPECT_NEAR(EaseFunctions::evaluate(Ease::Flash, 0.5f, twoPasses), 1.0f, 1e-6f);
    EXPECT_NEAR(EaseFunctions::evaluate(Ease::Flash, 1.0f, twoPasses), 0.0f, 1e-6f)
        << "an even number of passes ends back at the start";
    twoPasses.flashes = 0;
    // A single pass runs straight from 0 to 1 and is half way here, where two passes gave 1.
    EXPECT_NEAR(EaseFunctions::evaluate(Ease::Flash, 0.5f, twoPasses), 0.5f, 1e-6f)
        << "fewer than one pass reads as one";

    EaseOptions wide;
    wide.amplitude = 2.0f;
    wide.period = 0.5f;
    // a 2^-5 sin((0.5 - s) 2 pi / p) + 1 with s = p / (2 pi) asin(1 / a)
    const float s = 0.5f / (2.0f * 3.14159265f) * std::asin(0.5f);
    // asin(0.5) is a twelfth of a turn, so s is 0.5 / 12 = 0.0417. The sine is then taken at 330
    // degrees and is -0.5, which makes the result 2 * 0.03125 * -0.5 + 1 = 0.96875. The default
    // shape gives 1.015625 at the same t.
    const float expected =
        2.0f * std::exp2(-5.0f) * std::sin((0.5f - s) * 2.0f * 3.14159265f / 0.5f) + 1.0f;
    EXPECT_NEAR(EaseFunctions::evaluate(Ease::OutElastic, 0.5f, wide), expected, 1e-5f);
}

}  // namespace
}  // namespace tween
