#pragma once
// How a curve is written in scene files:
//
//   {"keys": [[t, v, inTan, outTan], [t, v], ...], "preWrap": "Clamp", "postWrap": "Loop"}
//   {"linear": [t0, v0, t1, v1]}          a straight line (AnimationCurve::linear)
//   {"easeInOut": [t0, v0, t1, v1]}       an ease with zero tangents
//   2.5                                   a constant (one key at time 0)
//
// A key with two numbers has zero tangents; a tangent of "Infinity" (or "-Infinity") makes
// that segment a step. "preWrap" / "postWrap" are Clamp, Loop or PingPong and may sit beside
// any of the three key forms. Members that are absent keep the value they had, like the
// other records of a scene file; two keys at the same time are an error.
// Written back always in the "keys" form with both wrap modes.

#include "engine/anim/AnimationCurve.h"
#include "engine/reflect/FieldCodecFwd.h"

namespace engine {

template <>
struct FieldCodec<AnimationCurve> {
    static void decode(const Json& in, AnimationCurve& out, DecodeContext& ctx);
    static Json encode(const AnimationCurve& value);
};

}  // namespace engine
