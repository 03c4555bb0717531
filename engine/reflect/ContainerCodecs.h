#pragma once
// Codecs for containers of values that have codecs themselves.
//
//   std::vector<T>     a JSON array. Reading replaces the whole vector: each element is read
//                      into a default-constructed T, and `out` is left unchanged if any
//                      element fails (the error names the element: "items[1].name").
//   std::optional<T>   null for empty. Reading a value into an optional that already holds
//                      one decodes onto the held value, the way a record override would.

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldCodecFwd.h"

namespace engine {

template <class T, class Allocator>
struct FieldCodec<std::vector<T, Allocator>> {
    static void decode(const Json& in, std::vector<T, Allocator>& out, DecodeContext& ctx) {
        if (!in.is_array())
            ctx.failExpected("an array", in);
        std::vector<T, Allocator> items;
        items.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            DecodeContext::PathScope scope(ctx, i);
            T item{};
            FieldCodec<T>::decode(in[i], item, ctx);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }

    static Json encode(const std::vector<T, Allocator>& value) {
        Json out = Json::array();
        for (const auto& item : value)
            out.push_back(FieldCodec<T>::encode(item));
        return out;
    }
};

template <class T>
struct FieldCodec<std::optional<T>> {
    static void decode(const Json& in, std::optional<T>& out, DecodeContext& ctx) {
        if (in.is_null()) {
            out.reset();
        } else if (out.has_value()) {
            FieldCodec<T>::decode(in, *out, ctx);
        } else {
            T value{};
            FieldCodec<T>::decode(in, value, ctx);
            out = std::move(value);
        }
    }

    static Json encode(const std::optional<T>& value) {
        return value.has_value() ? FieldCodec<T>::encode(*value) : Json(nullptr);
    }
};

}  // namespace engine
