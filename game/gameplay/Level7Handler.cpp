/*
 * Moves the vehicle and arms completion after the base setup.
 */
#include "game/gameplay/Level7Handler.h"

namespace game {

void Level7Handler::OnSceneLoad() {
    LevelBase::OnSceneLoad();
    PlaceVehicleAfterWash();
    InstallCompletionRule();
}

}  // namespace game
