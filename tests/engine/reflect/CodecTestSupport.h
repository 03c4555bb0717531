#pragma once
// Helpers for codec tests: decode a JSON value under the field path "value" and capture the
// error message of a decode that should fail.

#include <gtest/gtest.h>

#include <string>

#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/FieldError.h"

namespace engine::test {

template <class T>
T decodeValue(const Json& in, T start = T{}) {
    DecodeContext ctx;
    DecodeContext::PathScope scope(ctx, "value");
    FieldCodec<T>::decode(in, start, ctx);
    return start;
}

// The message of the FieldError raised by decoding `in`, or "" when decoding succeeded.
template <class T>
std::string decodeError(const Json& in, T start = T{}) {
    try {
        decodeValue<T>(in, std::move(start));
    } catch (const FieldError& error) {
        return error.what();
    }
    return "";
}

// Parses JSON text in a test table; the tables are written as text to read like scene files.
inline Json parse(const char* text) {
    return Json::parse(text);
}

}  // namespace engine::test
