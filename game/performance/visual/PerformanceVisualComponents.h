#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Lets scene files name the visual and diagnostic components: the mirror, the texture
// scroller, the frame-rate display and the shader scan.
void registerPerformanceVisualComponents(engine::ComponentRegistry& registry);

}  // namespace game
