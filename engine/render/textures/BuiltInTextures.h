#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/render/TextureGenerators.h"

namespace engine::textures {

// The procedural textures the engine ships besides "solid" and "noise": the "rounded" UI
// sprite. TextureGenerators registers them at start-up; a game adds its own surfaces with
// TextureGenerators::add.
std::vector<std::pair<std::string, TextureGenerator>> builtInTextures();

}  // namespace engine::textures
