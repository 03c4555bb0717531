/*
 * Arms the shared completion rule after the base setup.
 */
#include "game/gameplay/Level6Handler.h"

namespace game {

void Level6Handler::OnSceneLoad() {
    LevelBase::OnSceneLoad();
    InstallCompletionRule();
}

}  // namespace game
