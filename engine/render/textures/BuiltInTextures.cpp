/*
 * Pairs generator names with their functions, for the registry to add to its map.
 */
#include "engine/render/textures/BuiltInTextures.h"

#include "engine/render/textures/RoundedTexture.h"

namespace engine::textures {

std::vector<std::pair<std::string, TextureGenerator>> builtInTextures() {
    return {
        {"rounded", RoundedTexture::generate},
    };
}

}  // namespace engine::textures
