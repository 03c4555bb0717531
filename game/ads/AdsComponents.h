#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the advertising classes: the ad configuration, the network bootstrap, the
// connectivity check, the two network adapters, the rewarded-video service and its callers,
// the loading-screen placeholder and the developer test panel.
void registerAdsComponents(engine::ComponentRegistry& registry);

}  // namespace game
