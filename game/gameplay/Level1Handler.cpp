/*
 * Arms the shared completion rule after the base setup.
 */
#include "game/gameplay/Level1Handler.h"

namespace game {

void Level1Handler::OnSceneLoad() {
    LevelBase::OnSceneLoad();
    InstallCompletionRule();
}

}  // namespace game
