#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Lets scene files name the engagement panels: PopupHandler_RZ, PrivacyPanel_RZ,
// MainMenuButtons_RZ and MoreGamesForCrossPromo_RZ.
void registerEngagementPanelsComponents(engine::ComponentRegistry& registry);

}  // namespace game
