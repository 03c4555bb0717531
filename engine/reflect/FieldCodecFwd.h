#pragma once
// The codec customisation point: how one C++ type is read from and written to JSON.
//
// Every specialization provides
//
//   static void decode(const Json& in, T& out, DecodeContext& ctx);
//   static Json encode(const T& value);   // or by value for small types
//
// decode reports bad input through ctx.fail() / ctx.failExpected() (never by crashing or by
// letting a JSON library exception escape) and opens a DecodeContext::PathScope before it
// descends into members or elements, so errors name the exact field. It may leave `out`
// unchanged or partly assigned when it fails.
//
// Codecs for further types live next to those types and are added by specializing this
// template, fully or partially; the second parameter is a free slot for enable_if/void_t
// style conditions, and C++20 constraints work too:
//
//   template <class T> struct FieldCodec<Ref<T>> { ... };
//   template <class T> struct FieldCodec<T, std::enable_if_t<IsCurve<T>::value>> { ... };
//   template <class T> requires std::derived_from<T, Curve> struct FieldCodec<T> { ... };
//
// A codec that needs more than the JSON (say, the objects of the scene being loaded) takes it
// from its own subclass of DecodeContext:
//
//   auto& scene = dynamic_cast<SceneDecodeContext&>(ctx);
//
// A specialization must be visible wherever a field of that type is declared (the
// FieldList::field call), so put it in a header that the type's users include.
//
// The built-in codecs are in FieldCodec.h.

#include <concepts>

#include "engine/reflect/Json.h"

namespace engine {

class DecodeContext;

template <class T, class = void>
struct FieldCodec;

// True when T has a usable codec at the point of the check.
template <class T>
concept HasFieldCodec = requires(const Json& in, T& out, const T& value, DecodeContext& ctx) {
    FieldCodec<T>::decode(in, out, ctx);
    { FieldCodec<T>::encode(value) } -> std::convertible_to<Json>;
};

}  // namespace engine
