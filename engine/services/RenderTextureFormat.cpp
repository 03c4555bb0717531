/*
 * Converts formats to names and back through one table whose positions match the enumerator
 * values, so reordering the enumerators means reordering the names too.
 */
#include "engine/services/RenderTextureFormat.h"

#include <array>

namespace engine {

namespace {

// Indexed by the enumerator's value.
constexpr std::array<std::string_view, kRenderTextureFormatCount> kNames = {
    "ARGB32",      "Depth",           "ARGBHalf",     "Shadowmap",
    "RGB565",      "ARGB4444",        "ARGB1555",     "Default",
    "ARGB2101010", "DefaultHDR",      "ARGB64",       "ARGBFloat",
    "RGFloat",     "RGHalf",          "RFloat",       "RHalf",
    "R8",          "ARGBInt",         "RGInt",        "RInt",
    "BGRA32",      "RGB111110Float",  "RG32",         "RGBAUShort",
    "RG16",        "BGRA10101010_XR", "BGR101010_XR", "R16"};

}  // namespace

std::string_view toString(RenderTextureFormat format) {
    const int index = static_cast<int>(format);
    // The enum type can hold a number that has no enumerator, so the range is checked before
    // indexing: 27 gives "R16", 28 gives "Unknown".
    if (index < 0 || index >= kRenderTextureFormatCount) {
        return "Unknown";
    }
    return kNames[static_cast<std::size_t>(index)];
}

std::optional<RenderTextureFormat> renderTextureFormatFromString(std::string_view name) {
    // Compares names exactly, case included: "Depth" stops at index 1, while "depth" runs off the
    // end and gives nullopt.
    for (int index = 0; index < kRenderTextureFormatCount; ++index) {
        if (kNames[static_cast<std::size_t>(index)] == name) {
            return static_cast<RenderTextureFormat>(index);
        }
    }
    return std::nullopt;
}

}  // namespace engine
