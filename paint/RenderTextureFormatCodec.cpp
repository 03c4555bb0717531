/*
 * Converts a render texture format from and to JSON, reporting input it cannot use through the
 * decode context.
 */
#include "paint/RenderTextureFormatCodec.h"

#include <cstdint>
#include <string>

namespace engine {

void FieldCodec<RenderTextureFormat>::decode(const Json& in, RenderTextureFormat& out,
                                             DecodeContext& ctx) {
    if (in.is_string()) {
        if (auto format = renderTextureFormatFromString(in.get_ref<const std::string&>())) {
            out = *format;
            return;
        }
    } else if (in.is_number_integer()) {
        // Each kind is compared in its own type: 18446744073709551615 read as signed would turn
        // into -1, and -1 cast to unsigned into a huge number.
        const bool inRange =
            in.is_number_unsigned()
                ? in.get<std::uint64_t>() < static_cast<std::uint64_t>(kRenderTextureFormatCount)
                : in.get<std::int64_t>() >= 0 && in.get<std::int64_t>() < kRenderTextureFormatCount;
        if (inRange) {
            out = static_cast<RenderTextureFormat>(in.get<std::int64_t>());
            return;
        }
    }
    // Reached by an unknown name, a number out of range or any other JSON type, a float such as
    // 2.0 included; `out` keeps its earlier value.
    ctx.failExpected(
        "a render texture format name (ARGB32, ARGBHalf, ARGB4444, R8, ...) or its "
        "number 0.." +
            std::to_string(kRenderTextureFormatCount - 1),
        in);
}

Json FieldCodec<RenderTextureFormat>::encode(RenderTextureFormat value) {
    const int number = static_cast<int>(value);
    if (number < 0 || number >= kRenderTextureFormatCount)
        return Json(number);  // no name to write
    return Json(std::string(toString(value)));
}

}  // namespace engine
