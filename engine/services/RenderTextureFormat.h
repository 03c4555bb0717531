#pragma once
// Pixel formats a render target can have. The order is the engine's numbering: the value of
// each enumerator is the number scene and settings files use for it.

#include <optional>
#include <string_view>

namespace engine {

enum class RenderTextureFormat {
    ARGB32,
    Depth,
    ARGBHalf,
    Shadowmap,
    RGB565,
    ARGB4444,
    ARGB1555,
    Default,
    ARGB2101010,
    DefaultHDR,
    ARGB64,
    ARGBFloat,
    RGFloat,
    RGHalf,
    RFloat,
    RHalf,
    R8,
    ARGBInt,
    RGInt,
    RInt,
    BGRA32,
    RGB111110Float,
    RG32,
    RGBAUShort,
    RG16,
    BGRA10101010_XR,
    BGR101010_XR,
    R16
};

inline constexpr int kRenderTextureFormatCount = static_cast<int>(RenderTextureFormat::R16) + 1;

// The enumerator's name ("ARGBHalf"); "Unknown" for a value outside the enumeration.
std::string_view toString(RenderTextureFormat format);
// The format with this exact name, or nullopt.
std::optional<RenderTextureFormat> renderTextureFormatFromString(std::string_view name);

}  // namespace engine
