/*
 * Moves the vehicle and arms completion after the base setup.
 */
#include "game/gameplay/Level9Handler.h"

namespace game {

void Level9Handler::OnSceneLoad() {
    LevelBase::OnSceneLoad();
    PlaceVehicleAfterWash();
    InstallCompletionRule();
}

}  // namespace game
