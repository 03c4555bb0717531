#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes every component class known to scene files: the engine's world layer, the paint
// layer and the game's own.
void registerGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
