/*
 * Looks parameters up by key in a JSON object, decodes them with the field codecs and falls back
 * to a caller's default when the key is absent. The constructor checks the key names first, so a
 * misspelled key is an error instead of a silent default; the getters then check type and range as
 * each value is asked for. The object is held by reference and must outlive the reader.
 */
#include "engine/reflect/GeneratorParams.h"

#include "engine/reflect/ContainerCodecs.h"
#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldError.h"
#include "engine/reflect/MathCodecs.h"
#include "engine/reflect/ScalarCodecs.h"

namespace engine {

namespace {

template <class T>
T read(const Json& params, std::string_view key, T fallback) {
    // Only an absent key yields the fallback; a key present with null still goes to the codec.
    const auto it = params.find(std::string(key));
    if (it == params.end())
        return fallback;
    DecodeContext ctx;
    // The context starts empty, so the error path begins at the parameter's own name.
    DecodeContext::PathScope scope(ctx, key);
    T value = fallback;
    FieldCodec<T>::decode(*it, value, ctx);
    return value;
}

std::string text(std::int64_t value) {
    return std::to_string(value);
}
// Goes through encodeFloat so a limit of 0.1f prints as 0.1, not with the digits of its double
// form.
std::string text(float value) {
    return detail::encodeFloat(value).dump();
}

template <class T>
[[noreturn]] void failRange(const std::string& where, T lowest, T highest, T found) {
    throw FieldError(where, "expected a value from " + text(lowest) + " to " + text(highest) +
                                ", got " + text(found));
}

}  // namespace

GeneratorParams::GeneratorParams(const Json& params, std::string_view what, std::string_view kind,
                                 std::initializer_list<std::string_view> always,
                                 std::initializer_list<std::string_view> known)
    : params_(params) {
    if (!params.is_object())
        throw FieldError("", std::string(what) + " parameters must be a JSON object");
    // The key equal to `kind` is accepted too, though the list of names in the error leaves it
    // out.
    for (const auto& [key, value] : params.items()) {
        bool listed = key == kind;
        for (std::string_view k : always)
            listed = listed || key == k;
        for (std::string_view k : known)
            listed = listed || key == k;
        if (listed)
            continue;
        std::string names;
        for (std::string_view k : always)
            names += (names.empty() ? "" : ", ") + std::string(k);
        for (std::string_view k : known)
            names += (names.empty() ? "" : ", ") + std::string(k);
        throw FieldError(key,
                         "unknown parameter (this " + std::string(kind) + " takes: " + names + ")");
    }
}

int GeneratorParams::integer(std::string_view key, int fallback, int lowest, int highest) const {
    const int value = read<int>(params_, key, fallback);
    // The fallback is checked as well, so a default outside the limits throws. The explicit
    // std::int64_t is needed because an int would match both text overloads equally well.
    if (value < lowest || value > highest)
        failRange<std::int64_t>(std::string(key), lowest, highest, value);
    return value;
}

float GeneratorParams::number(std::string_view key, float fallback, float lowest,
                              float highest) const {
    const float value = read<float>(params_, key, fallback);
    if (value < lowest || value > highest)
        failRange(std::string(key), lowest, highest, value);
    return value;
}

Color GeneratorParams::color(std::string_view key, Color fallback) const {
    return read<Color>(params_, key, fallback);
}

std::string GeneratorParams::text(std::string_view key, std::string fallback) const {
    return read<std::string>(params_, key, std::move(fallback));
}

std::vector<float> GeneratorParams::numbers(std::string_view key, std::vector<float> fallback,
                                            float lowest, float highest) const {
    std::vector<float> values = read<std::vector<float>>(params_, key, std::move(fallback));
    // Catches an empty fallback as well as an authored [].
    if (values.empty())
        throw FieldError(std::string(key), "expected at least one number");
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The index goes into the path, so a bad third entry of "gains" is reported as gains[2].
        if (values[i] < lowest || values[i] > highest)
            failRange(std::string(key) + "[" + std::to_string(i) + "]", lowest, highest, values[i]);
    }
    return values;
}

std::uint32_t GeneratorParams::seed() const {
    return read<std::uint32_t>(params_, "seed", 0u);
}

}  // namespace engine
