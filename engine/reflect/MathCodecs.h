#pragma once
// Codecs for the math types.
//
//   Vec2 / Vec3 / Vec4   an array of exactly 2 / 3 / 4 numbers: [1, 2.5, 0]
//   Color                an array of 3 or 4 numbers (alpha defaults to 1), or a hex string
//                        "#RRGGBB" / "#RRGGBBAA" whose bytes are divided by 255 as they are
//                        (no sRGB conversion); written as [r, g, b, a]
//   Quat                 Euler angles in degrees, [x, y, z], applied as quatFromEulerDegrees
//                        does; or {"quat": [x, y, z, w]} for an exact rotation, normalised on
//                        reading; written as Euler degrees

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldCodecFwd.h"

namespace engine {

template <>
struct FieldCodec<Vec2> {
    static void decode(const Json& in, Vec2& out, DecodeContext& ctx);
    static Json encode(const Vec2& value);
};

template <>
struct FieldCodec<Vec3> {
    static void decode(const Json& in, Vec3& out, DecodeContext& ctx);
    static Json encode(const Vec3& value);
};

template <>
struct FieldCodec<Vec4> {
    static void decode(const Json& in, Vec4& out, DecodeContext& ctx);
    static Json encode(const Vec4& value);
};

template <>
struct FieldCodec<Color> {
    static void decode(const Json& in, Color& out, DecodeContext& ctx);
    static Json encode(const Color& value);
};

template <>
struct FieldCodec<Quat> {
    static void decode(const Json& in, Quat& out, DecodeContext& ctx);
    static Json encode(const Quat& value);
};

}  // namespace engine
