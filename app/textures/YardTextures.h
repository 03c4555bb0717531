#pragma once

namespace app::textures {

// Registers the yard's procedural surfaces with the engine's texture generators, so materials
// in scene files can ask for them by name:
//   "brick", "planks", "concrete", "paint" (painted metal), "glass", "grass", "tiles" (roof
//   tiles) and "grime" (the dirt layer of washables); parameters in their headers.
// Call it before loading a scene that uses them (app::registerComponents does); calling it
// again changes nothing.
void registerYardTextures();

}  // namespace app::textures
