#pragma once
// Decoding render assets from JSON text in tests, with the error path and detail kept apart.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldCodecFwd.h"
#include "engine/reflect/FieldError.h"
#include "engine/reflect/Json.h"

namespace engine::test {

template <class T>
T decodeText(const std::string& text, T start = T{}) {
    DecodeContext ctx;
    FieldCodec<T>::decode(Json::parse(text), start, ctx);
    return start;
}

struct DecodeFailure {
    bool failed = false;
    std::string path;
    std::string detail;
};

template <class T>
DecodeFailure decodeFailure(const std::string& text, T start = T{}) {
    try {
        decodeText<T>(text, std::move(start));
    } catch (const FieldError& e) {
        return {true, e.path(), e.detail()};
    }
    return {};
}

// A table row: the JSON, the path the error must name and a piece of its message.
struct BadCase {
    std::string json;
    std::string path;
    std::string fragment;
};

template <class T>
void expectFailures(const std::vector<BadCase>& cases) {
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.json);
        const DecodeFailure f = decodeFailure<T>(c.json);
        ASSERT_TRUE(f.failed);
        EXPECT_EQ(f.path, c.path);
        EXPECT_NE(f.detail.find(c.fragment), std::string::npos) << f.detail;
    }
}

}  // namespace engine::test
