#pragma once
// Decoding render assets from JSON text in tests, with the error path and detail kept apart.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldCodecFwd.h"
#include "engine/reflect/FieldError.h"
#include "engine/reflect/Json.h"

namespace engine::test {

// In the given context (a ContentDecodeContext for what needs the content folder).
template <class T>
T decodeTextIn(DecodeContext& ctx, const std::string& text, T start = T{}) {
    FieldCodec<T>::decode(Json::parse(text), start, ctx);
    return start;
}

// In a plain context.
template <class T>
T decodeText(const std::string& text, T start = T{}) {
    DecodeContext ctx;
    return decodeTextIn<T>(ctx, text, std::move(start));
}

struct DecodeFailure {
    bool failed = false;
    std::string path;
    std::string detail;
};

template <class T>
DecodeFailure decodeFailureIn(DecodeContext& ctx, const std::string& text, T start = T{}) {
    try {
        decodeTextIn<T>(ctx, text, std::move(start));
    } catch (const FieldError& e) {
        return {true, e.path(), e.detail()};
    }
    return {};
}

template <class T>
DecodeFailure decodeFailure(const std::string& text, T start = T{}) {
    DecodeContext ctx;
    return decodeFailureIn<T>(ctx, text, std::move(start));
}

// A table row: the JSON, the path the error must name and a piece of its message.
struct BadCase {
    std::string json;
    std::string path;
    std::string fragment;
};

template <class T>
void expectFailuresIn(DecodeContext& ctx, const std::vector<BadCase>& cases) {
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.json);
        const DecodeFailure f = decodeFailureIn<T>(ctx, c.json);
        ASSERT_TRUE(f.failed);
        EXPECT_EQ(f.path, c.path);
        EXPECT_NE(f.detail.find(c.fragment), std::string::npos) << f.detail;
    }
}

template <class T>
void expectFailures(const std::vector<BadCase>& cases) {
    DecodeContext ctx;
    expectFailuresIn<T>(ctx, cases);
}

}  // namespace engine::test
