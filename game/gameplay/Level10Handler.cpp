#include "game/gameplay/Level10Handler.h"

void Level10Handler::OnSceneLoad() {
    LevelBase::OnSceneLoad();
    PlaceVehicleAfterWash();
    InstallCompletionRule();
}
