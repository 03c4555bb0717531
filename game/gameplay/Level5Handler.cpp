#include "game/gameplay/Level5Handler.h"

void Level5Handler::OnSceneLoad() {
    LevelBase::OnSceneLoad();
    InstallCompletionRule();
}
