#include "game/gameplay/TestLevelHandler.h"

namespace game {

void TestLevelHandler::OnSceneLoad() {
    // No completion rule: the objective completes without ending the level.
    LevelBase::OnSceneLoad();
}

}  // namespace game
