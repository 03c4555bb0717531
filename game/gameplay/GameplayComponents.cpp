/*
 * Makes the component types of the gameplay scene known to the engine's registry, with one add
 * call for each concrete type. The level scripts are registered one by one, while their shared
 * base LevelBase is not, because it only lends them its fields through describeBase().
 * LevelAdapter has to be known as well, since describeBase() declares it a requirement of every
 * level script.
 */
#include "game/gameplay/GameplayComponents.h"
#include "game/gameplay/FinishDirtiestObject.h"

#include "engine/core/ComponentRegistry.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/Level10Handler.h"
#include "game/gameplay/Level1Handler.h"
#include "game/gameplay/Level2Handler.h"
#include "game/gameplay/Level3Handler.h"
#include "game/gameplay/Level4Handler.h"
#include "game/gameplay/Level5Handler.h"
#include "game/gameplay/Level6Handler.h"
#include "game/gameplay/Level7Handler.h"
#include "game/gameplay/Level8Handler.h"
#include "game/gameplay/Level9Handler.h"
#include "game/gameplay/LevelAdapter.h"
#include "game/gameplay/LevelReferences.h"
#include "game/gameplay/LevelStatsDisplay.h"
#include "game/gameplay/PauseKey.h"
#include "game/gameplay/TestLevelHandler.h"
#include "game/gameplay/UIManager.h"

namespace game {

// A new level script needs its own add line here besides its class, or scene files cannot name it.
void registerGameplayComponents(engine::ComponentRegistry& registry) {
    registry.add<LevelReferences>();
    registry.add<GamePlayHandler>();
    registry.add<UIManager>();
    registry.add<LevelAdapter>();
    registry.add<Level1Handler>();
    registry.add<Level2Handler>();
    registry.add<Level3Handler>();
    registry.add<Level4Handler>();
    registry.add<Level5Handler>();
    registry.add<Level6Handler>();
    registry.add<Level7Handler>();
    registry.add<Level8Handler>();
    registry.add<Level9Handler>();
    registry.add<Level10Handler>();
    registry.add<TestLevelHandler>();
    registry.add<FinishDirtiestObject>();
    registry.add<PauseKey>();
    registry.add<LevelStatsDisplay>();
}

}  // namespace game
