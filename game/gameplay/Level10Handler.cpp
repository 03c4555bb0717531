/*
 * Moves the vehicle and arms completion after the base setup.
 */
#include "game/gameplay/Level10Handler.h"

namespace game {

void Level10Handler::OnSceneLoad() {
    LevelBase::OnSceneLoad();
    PlaceVehicleAfterWash();
    InstallCompletionRule();
}

}  // namespace game
