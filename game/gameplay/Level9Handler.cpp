#include "game/gameplay/Level9Handler.h"

void Level9Handler::OnSceneLoad() {
    LevelBase::OnSceneLoad();
    PlaceVehicleAfterWash();
    InstallCompletionRule();
}
