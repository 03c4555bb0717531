/*
 * Moves the vehicle and arms completion after the base setup.
 */
#include "game/gameplay/Level8Handler.h"

namespace game {

void Level8Handler::OnSceneLoad() {
    LevelBase::OnSceneLoad();
    PlaceVehicleAfterWash();
    InstallCompletionRule();
}

}  // namespace game
