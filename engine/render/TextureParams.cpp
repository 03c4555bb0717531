/*
 * Reads typed generator parameters out of a JSON object. The constructor rejects unknown keys up
 * front, so a misspelt name is an error instead of a silent default; the getters then share read()
 * for lookup and decoding, and the numeric ones check the range afterwards.
 */
#include "engine/render/TextureParams.h"

#include <string>

#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldError.h"
#include "engine/reflect/MathCodecs.h"
#include "engine/reflect/ScalarCodecs.h"

namespace engine {

namespace {

template <class T>
T read(const Json& params, std::string_view key, T fallback) {
    const auto it = params.find(std::string(key));
    if (it == params.end())
        return fallback;
    // A fresh context holds only this key in its path, so a decoding error names the parameter
    // alone.
    DecodeContext ctx;
    DecodeContext::PathScope scope(ctx, key);
    T value = fallback;
    FieldCodec<T>::decode(*it, value, ctx);
    return value;
}

std::string text(int value) {
    return std::to_string(value);
}
std::string text(float value) {
    return detail::encodeFloat(value).dump();
}

// Both text() overloads must stay above this template: for int and float, the calls inside it find
// only functions declared before it.
template <class T>
[[noreturn]] void failRange(std::string_view key, T lowest, T highest, T found) {
    throw FieldError(std::string(key), "expected a value from " + text(lowest) + " to " +
                                           text(highest) + ", got " + text(found));
}

}  // namespace

TextureParams::TextureParams(const Json& params, std::initializer_list<std::string_view> known)
    : params_(params) {
    if (!params.is_object())
        throw FieldError("", "texture parameters must be a JSON object");
    for (const auto& [key, value] : params.items()) {
        // Generators receive the whole description, so "generator" itself has to pass.
        bool listed = key == "generator";
        for (std::string_view k : known)
            listed = listed || key == k;
        if (listed)
            continue;
        std::string names;
        for (std::string_view k : known)
            names += (names.empty() ? "" : ", ") + std::string(k);
        throw FieldError(key, "unknown parameter (this generator takes: " + names + ")");
    }
}

// The range check covers the fallback too, so a default outside lowest..highest throws when the
// key is absent.
int TextureParams::integer(std::string_view key, int fallback, int lowest, int highest) const {
    const int value = read<int>(params_, key, fallback);
    if (value < lowest || value > highest)
        failRange(key, lowest, highest, value);
    return value;
}

float TextureParams::number(std::string_view key, float fallback, float lowest,
                            float highest) const {
    const float value = read<float>(params_, key, fallback);
    if (value < lowest || value > highest)
        failRange(key, lowest, highest, value);
    return value;
}

Color TextureParams::color(std::string_view key, Color fallback) const {
    return read<Color>(params_, key, fallback);
}

}  // namespace engine
