#include "game/gameplay/Level8Handler.h"

void Level8Handler::OnSceneLoad() {
    LevelBase::OnSceneLoad();
    PlaceVehicleAfterWash();
    InstallCompletionRule();
}
