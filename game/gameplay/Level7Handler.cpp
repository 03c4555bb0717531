#include "game/gameplay/Level7Handler.h"

void Level7Handler::OnSceneLoad() {
    LevelBase::OnSceneLoad();
    PlaceVehicleAfterWash();
    InstallCompletionRule();
}
