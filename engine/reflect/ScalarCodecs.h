#pragma once
// Codecs for bool, integers, floating point and strings.
//
//   bool          true / false only (0 and 1 are not booleans)
//   integers      a JSON number that is a whole number (3 or 3.0, not 3.5) inside the
//                 type's range; written as a JSON integer
//   float/double  any finite JSON number, integers included; a float is written with the
//                 shortest decimal that reads back as the same float (0.1, not
//                 0.10000000149011612)
//   std::string   a JSON string

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldCodecFwd.h"

namespace engine {

namespace detail {
// The value of a JSON number, or a FieldError if `in` is not a finite number.
double readFiniteNumber(const Json& in, DecodeContext& ctx);
// `value` as the nearest float, or a FieldError if it lies beyond the float range (values that
// round to the largest float, as its own printed form does, are still accepted).
float narrowToFloat(const Json& in, double value, DecodeContext& ctx);
// A JSON number whose printed form is the shortest decimal that reads back as `value`.
Json encodeFloat(float value);
[[noreturn]] void failIntegerRange(const Json& in, DecodeContext& ctx, std::string lowest,
                                   std::string highest);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static void decode(const Json& in, bool& out, DecodeContext& ctx);
    static Json encode(bool value) { return Json(value); }
};

template <>
struct FieldCodec<std::string> {
    static void decode(const Json& in, std::string& out, DecodeContext& ctx);
    static Json encode(const std::string& value) { return Json(value); }
};

// Integer types other than bool, character types included.
template <class T>
concept WholeNumber = std::integral<T> && !std::same_as<T, bool>;

template <WholeNumber T>
struct FieldCodec<T> {
    // Widest integer of the same signedness; used for printing and for JSON values.
    using Wide = std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>;

    static void decode(const Json& in, T& out, DecodeContext& ctx) {
        if (in.is_number_unsigned()) {
            const auto value = in.get<std::uint64_t>();
            if (!fits(value))
                failRange(in, ctx);
            out = static_cast<T>(value);
        } else if (in.is_number_integer()) {
            const auto value = in.get<std::int64_t>();
            if (!fits(value))
                failRange(in, ctx);
            out = static_cast<T>(value);
        } else if (in.is_number_float()) {
            const double value = in.get<double>();
            if (!std::isfinite(value) || std::trunc(value) != value)
                ctx.failExpected("a whole number", in);
            // Bounds are powers of two, so they are exact as doubles: [-2^digits, 2^digits)
            // for signed types, [0, 2^digits) for unsigned ones.
            const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
            const double lowest = std::is_signed_v<T> ? -limit : 0.0;
            if (value < lowest || value >= limit)
                failRange(in, ctx);
            out = static_cast<T>(value);
        } else {
            ctx.failExpected("a whole number", in);
        }
    }

    static Json encode(T value) { return Json(static_cast<Wide>(value)); }

  private:
    // std::in_range does not take character types, so compare in the wide type.
    template <class Source>
    static bool fits(Source value) {
        return std::cmp_greater_equal(value, static_cast<Wide>(std::numeric_limits<T>::min())) &&
               std::cmp_less_equal(value, static_cast<Wide>(std::numeric_limits<T>::max()));
    }

    [[noreturn]] static void failRange(const Json& in, DecodeContext& ctx) {
        detail::failIntegerRange(in, ctx,
                                 std::to_string(static_cast<Wide>(std::numeric_limits<T>::min())),
                                 std::to_string(static_cast<Wide>(std::numeric_limits<T>::max())));
    }
};

template <std::floating_point T>
struct FieldCodec<T> {
    static void decode(const Json& in, T& out, DecodeContext& ctx) {
        const double value = detail::readFiniteNumber(in, ctx);
        if constexpr (std::same_as<T, float>) {
            out = detail::narrowToFloat(in, value, ctx);
        } else {
            out = static_cast<T>(value);
        }
    }

    static Json encode(T value) {
        if constexpr (std::same_as<T, float>) {
            return detail::encodeFloat(value);
        } else {
            return Json(static_cast<double>(value));
        }
    }
};

}  // namespace engine
