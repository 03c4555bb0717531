/*
 * Arms the shared completion rule after the base setup.
 */
#include "game/gameplay/Level4Handler.h"

namespace game {

void Level4Handler::OnSceneLoad() {
    LevelBase::OnSceneLoad();
    InstallCompletionRule();
}

}  // namespace game
