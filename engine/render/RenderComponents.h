#pragma once

namespace engine {

class ComponentRegistry;

// Lets scene files name MeshFilter, MeshRenderer, Camera and Light, and has the scene loader
// generate a scene's textures side by side before it builds the scene.
void registerRenderComponents(ComponentRegistry& registry);

}  // namespace engine
