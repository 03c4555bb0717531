#pragma once
// Materials in content files: null, or an inline record
//
//   {"name": "Car paint", "shader": "Standard", "color": [r, g, b, a],
//    "colors": {"_EmissionColor": [...]}, "floats": {"_Glossiness": 0.4},
//    "keywords": ["DIRT_TEX"], "textures": {"_MainTex": {"generator": "noise", ...}},
//    "textureOffsets": {"_MainTex": [u, v]}, "textureScales": {"_MainTex": [u, v]}}
//
// Every key is optional ("color" sets "_Color"; the shader defaults to "Standard"). Reading
// onto a field that already holds a material (a template override) starts from a copy of it,
// so the listed keys change this field only and materials shared elsewhere stay as they
// were; "keywords" then replaces the whole keyword list. Written back with every property
// that is set.

#include <memory>

#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldCodecFwd.h"
#include "engine/render/Material.h"

namespace engine {

template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static void decode(const Json& in, std::shared_ptr<Material>& out, DecodeContext& ctx);
    static Json encode(const std::shared_ptr<Material>& value);
};

}  // namespace engine
