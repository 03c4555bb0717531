#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes every game component class known to scene files.
void registerGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
