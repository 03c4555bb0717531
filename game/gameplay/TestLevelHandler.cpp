#include "game/gameplay/TestLevelHandler.h"

void TestLevelHandler::OnSceneLoad() {
    // No completion rule: the objective completes without ending the level.
    LevelBase::OnSceneLoad();
}
