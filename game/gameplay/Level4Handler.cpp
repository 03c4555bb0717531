#include "game/gameplay/Level4Handler.h"

void Level4Handler::OnSceneLoad() {
    LevelBase::OnSceneLoad();
    InstallCompletionRule();
}
