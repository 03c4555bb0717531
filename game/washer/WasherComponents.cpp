/*
 * Adds the washer's nine component types to the registry it is given. A new washer component needs
 * its include and its own add call here before scene files can name it through this function.
 */
#include "game/washer/WasherComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/washer/ChangeSprayNozzleUI.h"
#include "game/washer/WM_Animation.h"
#include "game/washer/WM_Attachment.h"
#include "game/washer/WM_Events.h"
#include "game/washer/WM_Hold.h"
#include "game/washer/WM_NozzleRotation.h"
#include "game/washer/WM_Raycast.h"
#include "game/washer/WM_Sound.h"
#include "game/washer/WM_Spray.h"

namespace game {

void registerWasherComponents(engine::ComponentRegistry& registry) {
    registry.add<WM_Spray>();
    registry.add<WM_Animation>();
    registry.add<WM_Attachment>();
    registry.add<WM_NozzleRotation>();
    registry.add<WM_Raycast>();
    registry.add<WM_Events>();
    registry.add<WM_Sound>();
    registry.add<WM_Hold>();
    registry.add<ChangeSprayNozzleUI>();
}

}  // namespace game
