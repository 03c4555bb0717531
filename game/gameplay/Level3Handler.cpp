#include "game/gameplay/Level3Handler.h"

void Level3Handler::OnSceneLoad() {
    LevelBase::OnSceneLoad();
    InstallCompletionRule();
}
