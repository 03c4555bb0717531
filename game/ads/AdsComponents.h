#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the advertising classes (ad configuration, network bootstrap, connectivity check).
void registerAdsComponents(engine::ComponentRegistry& registry);

}  // namespace game
