/*
 * Translates between scene-file JSON and AnimationCurve. decode tells a bare number from an
 * object, checks all member names, reads the one key form and the wrap modes into a copy, and
 * assigns that copy last. The read helpers open a PathScope for the member or index they are
 * working on. They carry on without a return after fail or failExpected, so they rely on those
 * calls not returning. encode writes a single full form whichever form was read.
 */
#include "engine/anim/AnimationCurveCodec.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/EnumCodec.h"
#include "engine/reflect/ScalarCodecs.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 5> kMembers{"keys", "linear", "easeInOut", "preWrap",
                                                   "postWrap"};

// Does not check the index itself; readKeys and readSpan check the array's size before calling.
float readNumber(const Json& in, std::size_t index, DecodeContext& ctx) {
    DecodeContext::PathScope scope(ctx, index);
    float value = 0.0f;
    FieldCodec<float>::decode(in[index], value, ctx);
    return value;
}

// A tangent may also be "Infinity" or "-Infinity": a stepped segment.
float readTangent(const Json& in, std::size_t index, DecodeContext& ctx) {
    const Json& item = in[index];
    if (item.is_string()) {
        const auto& text = item.get_ref<const std::string&>();
        if (text == "Infinity" || text == "-Infinity")
            return text[0] == '-' ? -std::numeric_limits<float>::infinity()
                                  : std::numeric_limits<float>::infinity();
        DecodeContext::PathScope scope(ctx, index);
        ctx.failExpected("a number, \"Infinity\" or \"-Infinity\"", item);
    }
    return readNumber(in, index, ctx);
}

// JSON has no number for infinity, so infinite tangents become the strings readTangent accepts and
// a step survives saving and loading.
Json encodeTangent(float tangent) {
    if (std::isinf(tangent))
        return Json(tangent < 0.0f ? "-Infinity" : "Infinity");
    return FieldCodec<float>::encode(tangent);
}

std::vector<Keyframe> readKeys(const Json& in, DecodeContext& ctx) {
    if (!in.is_array())
        ctx.failExpected("an array of keys like [time, value, inTangent, outTangent]", in);
    std::vector<Keyframe> keys;
    DecodeContext::PathScope scope(ctx, "keys");
    for (std::size_t i = 0; i < in.size(); ++i) {
        // One scope is moved from key to key; readNumber and readTangent open their own for the
        // position inside the key.
        scope.index(i);
        const Json& key = in[i];
        // With two entries both tangents keep Keyframe's default of 0. Three entries are refused,
        // as a lone tangent could be either one.
        if (!key.is_array() || (key.size() != 2 && key.size() != 4))
            ctx.failExpected("[time, value] or [time, value, inTangent, outTangent]", key);
        Keyframe k;
        k.time = readNumber(key, 0, ctx);
        k.value = readNumber(key, 1, ctx);
        if (key.size() == 4) {
            k.inTangent = readTangent(key, 2, ctx);
            k.outTangent = readTangent(key, 3, ctx);
        }
        // setKeys would silently drop the later of two equal times, so duplicates must be caught
        // here. Keys may come in any order, hence the comparison with all keys read so far.
        for (const Keyframe& earlier : keys) {
            if (earlier.time == k.time)
                ctx.fail("two keys at time " + FieldCodec<float>::encode(k.time).dump());
        }
        keys.push_back(k);
    }
    return keys;
}

// [t0, v0, t1, v1] of the short forms.
std::array<float, 4> readSpan(const Json& in, const char* member, DecodeContext& ctx) {
    DecodeContext::PathScope scope(ctx, member);
    if (!in.is_array() || in.size() != 4)
        ctx.failExpected("[t0, v0, t1, v1]", in);
    std::array<float, 4> span{};
    for (std::size_t i = 0; i < 4; ++i)
        span[i] = readNumber(in, i, ctx);
    // Equal times would collapse to one key: [1, 0, 1, 5] would become a constant 0. Reversed
    // times are accepted: linear [2, 5, 0, 1] has slope (1 - 5) / (0 - 2) = 2, and the keys are
    // sorted afterwards.
    if (span[0] == span[2])
        ctx.fail("the two times must differ");
    return span;
}

CurveWrapMode readWrap(const Json& in, const char* member, DecodeContext& ctx) {
    DecodeContext::PathScope scope(ctx, member);
    CurveWrapMode mode = CurveWrapMode::Clamp;
    FieldCodec<CurveWrapMode>::decode(in, mode, ctx);
    return mode;
}

}  // namespace

void FieldCodec<AnimationCurve>::decode(const Json& in, AnimationCurve& out, DecodeContext& ctx) {
    if (in.is_number()) {
        float value = 0.0f;
        FieldCodec<float>::decode(in, value, ctx);
        // Replaces the keys only; the wrap modes stay as they were and have no effect while there
        // is a single key.
        out.setKeys({Keyframe{0.0f, value, 0.0f, 0.0f}});
        return;
    }
    if (!in.is_object())
        ctx.failExpected(
            "a curve: {\"keys\": [[t, v, inTangent, outTangent], ...]}, {\"linear\": [t0, v0, "
            "t1, v1]}, {\"easeInOut\": [t0, v0, t1, v1]} or a number",
            in);
    // Names are checked and key forms counted before anything is read, so a misspelt member is an
    // error instead of being ignored.
    int keyForms = 0;
    for (const auto& [key, value] : in.items()) {
        bool known = false;
        for (std::string_view member : kMembers)
            known = known || key == member;
        if (!known)
            ctx.fail("unknown curve member '" + key +
                     "'; known members: keys, linear, easeInOut, preWrap, postWrap");
        if (key == "keys" || key == "linear" || key == "easeInOut")
            ++keyForms;
    }
    if (keyForms > 1)
        ctx.fail("a curve takes only one of keys, linear or easeInOut");

    // Working on a copy of out lets absent members keep their values and leaves out untouched
    // until everything has been read.
    AnimationCurve curve = out;
    if (in.contains("keys")) {
        curve.setKeys(readKeys(in["keys"], ctx));
    } else if (in.contains("linear")) {
        const auto s = readSpan(in["linear"], "linear", ctx);
        // Only the keys are taken over; assigning the whole new curve would reset both wrap modes
        // to Clamp.
        curve.setKeys(AnimationCurve::linear(s[0], s[1], s[2], s[3]).keys());
    } else if (in.contains("easeInOut")) {
        const auto s = readSpan(in["easeInOut"], "easeInOut", ctx);
        curve.setKeys(AnimationCurve::easeInOut(s[0], s[1], s[2], s[3]).keys());
    }
    if (in.contains("preWrap"))
        curve.setPreWrapMode(readWrap(in["preWrap"], "preWrap", ctx));
    if (in.contains("postWrap"))
        curve.setPostWrapMode(readWrap(in["postWrap"], "postWrap", ctx));
    out = std::move(curve);
}

// Writing the keys and both wrap modes means decoding replaces everything the target held. A
// linear [0, 0, 2, 3] comes back as the keys [0, 0, 1.5, 1.5] and [2, 3, 1.5, 1.5].
Json FieldCodec<AnimationCurve>::encode(const AnimationCurve& value) {
    Json keys = Json::array();
    for (const Keyframe& k : value.keys()) {
        keys.push_back(
            Json::array({FieldCodec<float>::encode(k.time), FieldCodec<float>::encode(k.value),
                         encodeTangent(k.inTangent), encodeTangent(k.outTangent)}));
    }
    Json out = Json::object();
    out["keys"] = std::move(keys);
    out["preWrap"] = FieldCodec<CurveWrapMode>::encode(value.preWrapMode());
    out["postWrap"] = FieldCodec<CurveWrapMode>::encode(value.postWrapMode());
    return out;
}

}  // namespace engine
