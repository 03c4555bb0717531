#pragma once

namespace engine {
class ComponentRegistry;
}

// Lets scene files name the visual and diagnostic components: the mirror, the texture
// scroller, the frame-rate display and the shader scan.
void registerPerformanceVisualComponents(engine::ComponentRegistry& registry);
