/*
 * Adds the four panel component types to the engine's registry, one call per type; a further panel
 * needs its own line here before scene files can name it.
 */
#include "game/engagement/panels/EngagementPanelsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/engagement/panels/MainMenuButtons_RZ.h"
#include "game/engagement/panels/MoreGamesForCrossPromo_RZ.h"
#include "game/engagement/panels/PopupHandler_RZ.h"
#include "game/engagement/panels/PrivacyPanel_RZ.h"

namespace game {

void registerEngagementPanelsComponents(engine::ComponentRegistry& registry) {
    registry.add<PopupHandler_RZ>();
    registry.add<PrivacyPanel_RZ>();
    registry.add<MainMenuButtons_RZ>();
    registry.add<MoreGamesForCrossPromo_RZ>();
}

}  // namespace game
