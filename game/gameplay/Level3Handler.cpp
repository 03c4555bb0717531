/*
 * Arms the shared completion rule after the base setup.
 */
#include "game/gameplay/Level3Handler.h"

namespace game {

void Level3Handler::OnSceneLoad() {
    LevelBase::OnSceneLoad();
    InstallCompletionRule();
}

}  // namespace game
