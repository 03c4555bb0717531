#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/render/TextureGenerators.h"

namespace engine::textures {

// The procedural textures the engine ships besides "solid" and "noise": surfaces for scenery
// (brick, planks, concrete, paint, glass, grass, tiles), the "grime" of dirt layers and the
// "rounded" UI sprite. TextureGenerators registers them at start-up.
std::vector<std::pair<std::string, TextureGenerator>> builtInTextures();

}  // namespace engine::textures
