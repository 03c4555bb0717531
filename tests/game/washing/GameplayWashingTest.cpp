#include <gtest/gtest.h>

#include "game/gameplay/LevelAdapter.h"
#include "game/washing/ActivationType.h"
#include "tests/game/gameplay/GameplaySceneFixture.h"
#include "tests/game/washing/WashableRig.h"

namespace washing_test {

// The game classes under test.
using namespace game;
namespace {

// The washing of one level in the gameplay scene: level 1 switches a washable and a dirty
// bystander, its objective is the washable alone.
class GameplayWashingTest : public gameplay_test::GameplaySceneFixture {
  protected:
    GameplayWashingTest() {
        onBuilt = [this](gameplay_test::SceneHandles& handles) {
            van = makeFullWashable(handles.handler->object().scene(), "Van");
            fence = makeFullWashable(handles.handler->object().scene(), "Fence");
            LevelBase& level = *handles.levels[0];
            level.getComponent<LevelAdapter>()->WashablesActivation = {
                ActivationType{van.activation, WashableStatus::NeedsToBeWashed},
                ActivationType{fence.activation, WashableStatus::RemainsDirty}};
            level.m_GameObjective.m_WashingObjects = {van.washable};
        };
    }

    FullWashable van;
    FullWashable fence;
};

TEST_F(GameplayWashingTest, WashingTheObjectiveCompletesTheLevel) {
    startLevel(0);
    EXPECT_EQ(van.object->layer(), GameConstants::Washable_Layer());
    EXPECT_EQ(fence.object->layer(), GameConstants::Env_Layer());
    // The player has control: the preview of the remaining dirt runs once, after a second.
    runSeconds(0.1);
    EXPECT_TRUE(scene.preview->isWorking);
    runSeconds(1.4);
    EXPECT_TRUE(van.material()->isKeywordEnabled("DIRT_EMISSION"));
    runSeconds(2.0);
    EXPECT_FALSE(scene.preview->isWorking);
    EXPECT_FALSE(van.material()->isKeywordEnabled("DIRT_EMISSION"));
    ASSERT_EQ(scene.progress->MainObjective(), &scene.levels[0]->m_GameObjective);

    van.leaveDirtyBlocks(50);
    runSeconds(0.1);
    EXPECT_TRUE(van.washable->isCleaned);
    runSeconds(0.6);  // the next refresh reads 100 and fires the completion rule
    EXPECT_TRUE(scene.levels[0]->m_GameObjective.isCompleted);
    EXPECT_FALSE(scene.completePanel->activeSelf());
    runSeconds(1.6);
    EXPECT_TRUE(scene.completePanel->activeSelf());
}

}  // namespace
}  // namespace washing_test
