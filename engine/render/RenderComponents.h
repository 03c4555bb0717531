#pragma once

namespace engine {

class ComponentRegistry;

// Lets scene files name MeshFilter, MeshRenderer, Camera and Light.
void registerRenderComponents(ComponentRegistry& registry);

}  // namespace engine
