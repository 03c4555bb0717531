/*
 * Converts vectors, colours and rotations between JSON and the math types. Decoders collect their
 * numbers in a local array, through readNumbers or the hex parser, and assign `out` only once
 * everything has been accepted, so a failed read leaves the old value whole. Encoders write plain
 * number arrays, which the matching decoder accepts.
 */
#include "engine/reflect/MathCodecs.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>

#include "engine/reflect/ScalarCodecs.h"

namespace engine {

namespace {

// Reads an array of minCount to N numbers; elements past the array's end stay 0. `expected`
// is the wording for the error when `in` is not such an array.
template <std::size_t N>
std::array<float, N> readNumbers(const Json& in, DecodeContext& ctx, std::size_t minCount,
                                 const std::string& expected) {
    // The upper bound matters as much as the lower: the loop below indexes a fixed array of N by
    // the input's size.
    if (!in.is_array() || in.size() < minCount || in.size() > N)
        ctx.failExpected(expected, in);
    std::array<float, N> numbers{};
    for (std::size_t i = 0; i < in.size(); ++i) {
        // Adds the index to the path, so a bad element is reported at its own position and not at
        // the whole array.
        DecodeContext::PathScope scope(ctx, i);
        FieldCodec<float>::decode(in[i], numbers[i], ctx);
    }
    return numbers;
}

// With minCount equal to N the count must match exactly: for N = 3, both [1, 2] and [1, 2, 3, 4]
// fail with "an array of 3 numbers".
template <std::size_t N>
std::array<float, N> readNumbers(const Json& in, DecodeContext& ctx) {
    return readNumbers<N>(in, ctx, N, "an array of " + std::to_string(N) + " numbers");
}

Json writeNumbers(std::initializer_list<float> numbers) {
    Json out = Json::array();
    for (float n : numbers)
        out.push_back(FieldCodec<float>::encode(n));
    return out;
}

// Returns 0 to 15, or -1 for a character that is not a hex digit; callers must test for that
// before combining digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA", either case; nothing for any other text.
std::optional<Color> parseHexColor(const std::string& text) {
    // Length 7 or 9 guarantees whole digit pairs, so the loop never reads past the end or fills
    // more than four channels.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    // Alpha starts at 1 because the six-digit form never reaches it. "#FF8000" gives 255/255 = 1,
    // 128/255 = about 0.502 and 0/255 = 0, then the loop stops at i = 3 since 7 < 7 is false.
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
        const int high = hexDigit(text[1 + 2 * i]);
        const int low = hexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

constexpr const char* kColorExpected =
    "a colour: an array of 3 or 4 numbers, or \"#RRGGBB\" or \"#RRGGBBAA\"";

constexpr const char* kRotationExpected =
    "a rotation: Euler degrees [x, y, z], or {\"quat\": [x, y, z, w]}";

}  // namespace

void FieldCodec<Vec2>::decode(const Json& in, Vec2& out, DecodeContext& ctx) {
    const auto n = readNumbers<2>(in, ctx);
    out = Vec2{n[0], n[1]};
}

Json FieldCodec<Vec2>::encode(const Vec2& value) {
    return writeNumbers({value.x, value.y});
}

void FieldCodec<Vec3>::decode(const Json& in, Vec3& out, DecodeContext& ctx) {
    const auto n = readNumbers<3>(in, ctx);
    out = Vec3{n[0], n[1], n[2]};
}

Json FieldCodec<Vec3>::encode(const Vec3& value) {
    return writeNumbers({value.x, value.y, value.z});
}

void FieldCodec<Vec4>::decode(const Json& in, Vec4& out, DecodeContext& ctx) {
    const auto n = readNumbers<4>(in, ctx);
    out = Vec4{n[0], n[1], n[2], n[3]};
}

Json FieldCodec<Vec4>::encode(const Vec4& value) {
    return writeNumbers({value.x, value.y, value.z, value.w});
}

void FieldCodec<Color>::decode(const Json& in, Color& out, DecodeContext& ctx) {
    if (in.is_string()) {
        const auto parsed = parseHexColor(in.get_ref<const std::string&>());
        if (!parsed)
            ctx.failExpected(kColorExpected, in);
        out = *parsed;
        return;
    }
    if (!in.is_array())
        ctx.failExpected(kColorExpected, in);
    auto n = readNumbers<4>(in, ctx, 3, kColorExpected);
    // readNumbers leaves a missing fourth element at 0, which would make a three-number colour
    // fully transparent.
    if (in.size() == 3)
        n[3] = 1.0f;
    out = Color{n[0], n[1], n[2], n[3]};
}

// Alpha is written even when it is 1, and a colour read from a hex string comes back out as an
// array.
Json FieldCodec<Color>::encode(const Color& value) {
    return writeNumbers({value.r, value.g, value.b, value.a});
}

void FieldCodec<Quat>::decode(const Json& in, Quat& out, DecodeContext& ctx) {
    if (in.is_array()) {
        // Tested here, ahead of readNumbers, so that a wrong count gets the message that also
        // mentions the "quat" form.
        if (in.size() != 3)
            ctx.failExpected(kRotationExpected, in);
        const auto n = readNumbers<3>(in, ctx);
        out = quatFromEulerDegrees(Vec3{n[0], n[1], n[2]});
        return;
    }
    // Exactly one member is allowed, so an extra key beside "quat" is an error and not ignored.
    if (!in.is_object() || in.size() != 1 || !in.contains("quat"))
        ctx.failExpected(kRotationExpected, in);
    DecodeContext::PathScope scope(ctx, "quat");
    const Json& numbers = in.at("quat");
    const auto n = readNumbers<4>(numbers, ctx);
    const Quat raw{n[3], n[0], n[1], n[2]};  // glm takes w first
    // The length squares the components, so values near 1e20 overflow to infinity although each
    // one is a valid float; the finite check below turns those away.
    const float length = glm::length(raw);
    // A zero quaternion is no rotation at all; one too long for float maths is no better.
    if (!(length > 1e-6f) || !std::isfinite(length))
        ctx.failExpected("a quaternion of non-zero length", numbers);
    // Scales to unit length: [0, 0, 0, 2] has length 2 and becomes w = 1, the identity rotation.
    out = raw / length;
}

// Always writes the three-angle form, so a rotation authored as "quat" is read back through the
// Euler branch of decode.
Json FieldCodec<Quat>::encode(const Quat& value) {
    const Vec3 degrees = eulerDegreesFromQuat(value);
    return writeNumbers({degrees.x, degrees.y, degrees.z});
}

}  // namespace engine
