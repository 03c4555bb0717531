#pragma once
// Shared records as authored fields: a JSON object read into the pointed-to record (made
// when there is none), null for no record.

#include <memory>

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/RecordCodec.h"

namespace engine {

template <DescribedRecord T>
struct FieldCodec<std::shared_ptr<T>> {
    static void decode(const Json& in, std::shared_ptr<T>& out, DecodeContext& ctx) {
        if (in.is_null()) {
            out.reset();
            return;
        }
        if (!out)
            out = std::make_shared<T>();
        FieldCodec<T>::decode(in, *out, ctx);
    }
    static Json encode(const std::shared_ptr<T>& value) {
        return value ? FieldCodec<T>::encode(*value) : Json(nullptr);
    }
};

}  // namespace engine
