#include "engine/reflect/ScalarCodecs.h"

#include <charconv>
#include <system_error>

namespace engine {

namespace detail {

double readFiniteNumber(const Json& in, DecodeContext& ctx) {
    if (!in.is_number())
        ctx.failExpected("a number", in);
    const double value = in.get<double>();
    if (!std::isfinite(value))
        ctx.failExpected("a finite number", in);
    return value;
}

float narrowToFloat(const Json& in, double value, DecodeContext& ctx) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    // Halfway between the largest float and the next power of two: anything below rounds to
    // the largest float, anything from here on would round to infinity.
    const double roundsToInfinity = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    const double magnitude = std::abs(value);
    if (magnitude >= roundsToInfinity)
        ctx.fail(in.dump() + " is out of range for a 32-bit float");
    // Clamp the sliver above the largest float ourselves rather than converting a value
    // outside float's range.
    if (magnitude > kLargest)
        return static_cast<float>(std::copysign(kLargest, value));
    return static_cast<float>(value);
}

Json encodeFloat(float value) {
    // A float stored as a double prints with all the double's digits. Print the float's own
    // shortest form and read that back as a double instead; it prints the same short way
    // and still converts back to exactly `value`.
    if (!std::isfinite(value))
        return Json(static_cast<double>(value));
    char text[32];
    const auto printed = std::to_chars(text, text + sizeof text, value);
    if (printed.ec != std::errc{})
        return Json(static_cast<double>(value));
    double shortest = 0.0;
    const auto parsed = std::from_chars(text, printed.ptr, shortest);
    if (parsed.ec != std::errc{} || static_cast<float>(shortest) != value)
        return Json(static_cast<double>(value));
    return Json(shortest);
}

void failIntegerRange(const Json& in, DecodeContext& ctx, std::string lowest, std::string highest) {
    ctx.fail(in.dump() + " is out of range: expected a whole number from " + lowest + " to " +
             highest);
}

}  // namespace detail

void FieldCodec<bool>::decode(const Json& in, bool& out, DecodeContext& ctx) {
    if (!in.is_boolean())
        ctx.failExpected("true or false", in);
    out = in.get<bool>();
}

void FieldCodec<std::string>::decode(const Json& in, std::string& out, DecodeContext& ctx) {
    if (!in.is_string())
        ctx.failExpected("a string", in);
    out = in.get<std::string>();
}

}  // namespace engine
