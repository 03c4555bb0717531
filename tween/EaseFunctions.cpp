/*
 * Turns normalised time into progress. evaluate puts the time in range, then picks a formula by
 * kind: short ones are computed in the switch, while the power, back, elastic, bounce and flash
 * shapes go to helpers. Nothing is stored between calls, so the result depends on the arguments
 * alone. Many kinds are built from another by mirroring, 1 - f(1 - t), or by joining two
 * half-length curves, so a change to one helper also shifts the kinds derived from it.
 */
#include "tween/EaseFunctions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tween {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

float power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

float polyIn(float t, int n) {
    return power(t, n);
}

float polyOut(float t, int n) {
    // 1 - (1 - t)^n
    return 1.0f - power(1.0f - t, n);
}

// With n = 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875; the halves
// meet at 0.5.
float polyInOut(float t, int n) {
    // Two halves of the in and out curves, each squeezed into half the time.
    if (t < 0.5f)
        return 0.5f * power(2.0f * t, n);
    return 1.0f - 0.5f * power(2.0f - 2.0f * t, n);
}

// The cubic (s + 1)t^3 - s t^2 is 0 at t = 0 and 1 at t = 1 whatever s is. A positive s keeps it
// below 0 until t = s / (s + 1); s = 0 leaves a plain cubic.
float backIn(float t, float s) {
    return t * t * ((s + 1.0f) * t - s);
}

float backOut(float t, float s) {
    // u runs from -1 to 0, which mirrors backIn: the swing goes above 1 before settling there.
    const float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

float backInOut(float t, float s) {
    // The overshoot is scaled so each half swings as far as the whole in or out curve does.
    const float k = s * 1.525f;
    const float u = t * 2.0f;
    if (u < 1.0f)
        return 0.5f * (u * u * ((k + 1.0f) * u - k));
    // v runs from -1 to 0, so the bracket below starts at 1 and ends at 2, and the half starts at
    // 0.5 and ends at 1.
    const float v = u - 2.0f;
    return 0.5f * (v * v * ((k + 1.0f) * v + k) + 2.0f);
}

// Phase shift of an elastic swing so that it passes through the end exactly.
// The elastic eases' swing: amplitude at least 1, the period (the default when not
// positive) and the phase shift that makes the swing start at the right value.
struct ElasticSwing {
    float a;
    float p;
    float s;

    // Members are initialised in declaration order, so s can use the corrected a and p; keep a and
    // p declared first. With a = 1 and p = 0.3, asin(1) is a quarter turn and s = 0.3 / 4 = 0.075.
    ElasticSwing(float amplitude, float period, float defaultPeriod)
        : a(std::max(amplitude, 1.0f)),
          p(period > 0.0f ? period : defaultPeriod),
          s(p / kTwoPi * std::asin(1.0f / a)) {}

    // At u = 0 this is -a * sin(asin(1 / a)) = -1 for any a and p, and the elastic formulas rely
    // on that to meet their fixed points.
    float at(float u) const { return a * std::sin((u - s) * kTwoPi / p); }
};

}  // namespace

float EaseFunctions::bounceOut(float t) {
    // 7.5625 is 2.75 squared, so the first parabola reaches 1 at t = 1 / 2.75. The later arcs are
    // the same parabola moved sideways and lifted so that they join at 1: the second adds 0.5^2 =
    // 0.25 at its edges to its low point of 0.75.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float EaseFunctions::elasticIn(float t, float amplitude, float period) {
    // The ends are returned outright because the decay factor is still 2^-10, about 0.001, at the
    // faint end of the swing.
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    const ElasticSwing swing(amplitude, period, 0.3f);
    const float u = t - 1.0f;
    return -(std::exp2(10.0f * u) * swing.at(u));
}

float EaseFunctions::elasticOut(float t, float amplitude, float period) {
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    const ElasticSwing swing(amplitude, period, 0.3f);
    return std::exp2(-10.0f * t) * swing.at(t) + 1.0f;
}

float EaseFunctions::elasticInOut(float t, float amplitude, float period) {
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    // u runs from -1 to 1. At u = 0 the swing is -1, so both branches give 0.5 and the halves join
    // without a jump.
    const float u = t * 2.0f - 1.0f;
    const float swing = ElasticSwing(amplitude, period, 0.45f).at(u);
    if (u < 0.0f)
        return -0.5f * std::exp2(10.0f * u) * swing;
    return 0.5f * std::exp2(-10.0f * u) * swing + 1.0f;
}

float EaseFunctions::flash(Ease kind, float t, int flashes) {
    // The time splits into `flashes` equal passes; odd passes run from start to end, even ones
    // back. Every pass is shaped the same way, towards the end it is heading for.
    const int n = std::max(flashes, 1);
    const float scaled = t * static_cast<float>(n);
    // At t = 1 the floor gives n, one pass too many; the cap stays on the last pass with s = 1.
    // With n = 3, t = 0.5 scales to 1.5, which is pass 1 (the way back) at s = 0.5.
    const int pass = std::min(static_cast<int>(std::floor(scaled)), n - 1);
    const float s = std::clamp(scaled - static_cast<float>(pass), 0.0f, 1.0f);
    float shaped = s;
    if (kind == Ease::InFlash)
        shaped = polyIn(s, 2);
    else if (kind == Ease::OutFlash)
        shaped = polyOut(s, 2);
    else if (kind == Ease::InOutFlash)
        shaped = polyInOut(s, 2);
    return pass % 2 == 0 ? shaped : 1.0f - shaped;
}

float EaseFunctions::evaluate(Ease kind, float t, const EaseOptions& options) {
    // std::clamp passes a NaN through unchanged, so it has to be replaced first.
    if (std::isnan(t))
        t = 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    switch (kind) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return polyIn(t, 2);
        case Ease::OutQuad:
            return polyOut(t, 2);
        case Ease::InOutQuad:
            return polyInOut(t, 2);
        case Ease::InCubic:
            return polyIn(t, 3);
        case Ease::OutCubic:
            return polyOut(t, 3);
        case Ease::InOutCubic:
            return polyInOut(t, 3);
        case Ease::InQuart:
            return polyIn(t, 4);
        case Ease::OutQuart:
            return polyOut(t, 4);
        case Ease::InOutQuart:
            return polyInOut(t, 4);
        case Ease::InQuint:
            return polyIn(t, 5);
        case Ease::OutQuint:
            return polyOut(t, 5);
        case Ease::InOutQuint:
            return polyInOut(t, 5);
        case Ease::InExpo:
            // 2^-10 is not 0, so the start is pinned by hand; OutExpo does the same at its end.
            return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f)
                return 0.0f;
            if (t >= 1.0f)
                return 1.0f;
            if (t < 0.5f)
                return 0.5f * std::exp2(20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc: {
            const float u = 2.0f * t;
            if (u < 1.0f)
                return 0.5f * (1.0f - std::sqrt(1.0f - u * u));
            const float v = u - 2.0f;
            return 0.5f * (std::sqrt(std::max(0.0f, 1.0f - v * v)) + 1.0f);
        }
        case Ease::InElastic:
            return elasticIn(t, options.amplitude, options.period);
        case Ease::OutElastic:
            return elasticOut(t, options.amplitude, options.period);
        case Ease::InOutElastic:
            return elasticInOut(t, options.amplitude, options.period);
        case Ease::InBack:
            return backIn(t, options.overshoot);
        case Ease::OutBack:
            return backOut(t, options.overshoot);
        case Ease::InOutBack:
            return backInOut(t, options.overshoot);
        case Ease::InBounce:
            // Bounce in is bounce out mirrored in both time and value.
            return 1.0f - bounceOut(1.0f - t);
        case Ease::OutBounce:
            return bounceOut(t);
        case Ease::InOutBounce:
            if (t < 0.5f)
                return 0.5f * (1.0f - bounceOut(1.0f - 2.0f * t));
            return 0.5f * bounceOut(2.0f * t - 1.0f) + 0.5f;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return flash(kind, t, options.flashes);
    }
    // Reached only by a value that is none of the enumerators.
    return t;
}

}  // namespace tween
