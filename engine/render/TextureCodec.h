#pragma once
// Textures in content files: null, or a procedural texture from a registered generator,
//
//   {"generator": "noise", "seed": 4, "from": [0.3, 0.3, 0.3], "to": [0.6, 0.6, 0.6]}
//
// (see TextureGenerators for the generators and their parameters). Each field gets a texture
// of its own, since painting writes into textures. Written back as the description it was
// made from, or as a summary {"name", "width", "height"} for a texture made in code.

#include <memory>

#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldCodecFwd.h"
#include "engine/render/Texture.h"

namespace engine {

template <>
struct FieldCodec<std::shared_ptr<Texture>> {
    static void decode(const Json& in, std::shared_ptr<Texture>& out, DecodeContext& ctx);
    static Json encode(const std::shared_ptr<Texture>& value);
};

}  // namespace engine
