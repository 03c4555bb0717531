#include "game/gameplay/Level6Handler.h"

void Level6Handler::OnSceneLoad() {
    LevelBase::OnSceneLoad();
    InstallCompletionRule();
}
