#include "game/gameplay/Level2Handler.h"

void Level2Handler::OnSceneLoad() {
    LevelBase::OnSceneLoad();
    InstallCompletionRule();
}
