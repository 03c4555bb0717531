/*
 * Arms the shared completion rule after the base setup.
 */
#include "game/gameplay/Level5Handler.h"

namespace game {

void Level5Handler::OnSceneLoad() {
    LevelBase::OnSceneLoad();
    InstallCompletionRule();
}

}  // namespace game
