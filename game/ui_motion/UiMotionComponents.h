#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Lets scene files name the tween components and PlayAnimationExtension.
void registerUiMotionComponents(engine::ComponentRegistry& registry);

}  // namespace game
