#pragma once
// Lets scene files author a render texture format, by name ("ARGBHalf") or by the engine's
// number for it (2). Written back as the name.

#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldCodecFwd.h"
#include "engine/services/RenderTextureFormat.h"

template <>
struct engine::FieldCodec<engine::RenderTextureFormat> {
    static void decode(const Json& in, RenderTextureFormat& out, DecodeContext& ctx);
    static Json encode(RenderTextureFormat value);
};
