/*
 * Arms the shared completion rule after the base setup.
 */
#include "game/gameplay/Level2Handler.h"

namespace game {

void Level2Handler::OnSceneLoad() {
    LevelBase::OnSceneLoad();
    InstallCompletionRule();
}

}  // namespace game
