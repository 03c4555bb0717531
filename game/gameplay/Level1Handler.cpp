#include "game/gameplay/Level1Handler.h"

void Level1Handler::OnSceneLoad() {
    LevelBase::OnSceneLoad();
    InstallCompletionRule();
}
