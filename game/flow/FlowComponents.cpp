/*
 * Adds the component types of the flow screens to the registry passed in, which is how scene files
 * come to know them by name. It creates no component itself and keeps no state.
 */
#include "game/flow/FlowComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/flow/CameraFadeX.h"
#include "game/flow/DeveloperOnly.h"
#include "game/flow/LevelSelectionBtn.h"
#include "game/flow/LevelSelectionHandler.h"
#include "game/flow/LoadScene.h"
#include "game/flow/LoadingHandler.h"
#include "game/flow/MainMenuHandler.h"
#include "game/flow/SceneStartEvent.h"
#include "game/flow/SettingsMenu.h"
#include "game/flow/SplashLoading.h"
#include "game/flow/UnlockNextLevelReward.h"

namespace game {

// A new flow component needs its header included above and a line here before a scene file can
// name it.
void registerFlowComponents(engine::ComponentRegistry& registry) {
    registry.add<SceneStartEvent>();
    registry.add<SettingsMenu>();
    registry.add<SplashLoading>();
    registry.add<LoadingHandler>();
    registry.add<LoadScene>();
    registry.add<CameraFadeX>();
    registry.add<MainMenuHandler>();
    registry.add<LevelSelectionHandler>();
    registry.add<LevelSelectionBtn>();
    registry.add<DeveloperOnly>();
    registry.add<UnlockNextLevelReward>();
}

}  // namespace game
