/*
 * Checks what the level scripts do when a level starts and when its objective is met. Each scene
 * test starts a level by its zero-based index, triggers the completion rule or calls a script
 * method, and then looks at the complete panel and the time scale, which drops to 0 once the level
 * has ended. Further tests cover moving the vehicle, and the adapter that puts a level's washables
 * into their start states. Scene changes go into the onBuilt hook, which has to be set before
 * startLevel.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameplaySceneFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/LogCapture.h"
#include "game/core/GameConstants.h"
#include "game/gameplay/LevelAdapter.h"
#include "game/gameplay/TestLevelHandler.h"
#include "game/washing/Paint3D_Activation.h"

namespace gameplay_test {

// The game classes under test.
using namespace game;
namespace {

using ::testing::ElementsAre;

// The fixture is already a GoogleTest test class, so only the parameter interface is mixed in
// rather than TestWithParam.
class VehiclePlacementTest : public GameplaySceneFixture,
                             public ::testing::WithParamInterface<int> {};

TEST_P(VehiclePlacementTest, OnlyLevelsSevenToTenStartWithTheVehicleAtItsAfterWashPlace) {
    const int level = GetParam();  // one-based
    startLevel(level - 1);
    const engine::Vec3 van = scene.van->transform().position();
    if (level >= 7) {
        const engine::Transform& place = scene.vanPlace->transform();
        EXPECT_NEAR(glm::distance(van, place.position()), 0.0f, 1e-4f);
        // A quaternion and its negation describe the same rotation, so the dot product of equal
        // rotations may be 1 or -1; the absolute value accepts both.
        EXPECT_NEAR(std::abs(glm::dot(scene.van->transform().rotation(), place.rotation())), 1.0f,
                    1e-5f);
    } else {
        // Levels 1 to 6 leave the vehicle where the scene was built with it.
        EXPECT_NEAR(glm::distance(van, engine::Vec3{-20, 1, 0}), 0.0f, 1e-4f);
    }
}

// Range excludes its end, so this covers levels 1 to 10.
INSTANTIATE_TEST_SUITE_P(Levels, VehiclePlacementTest, ::testing::Range(1, 11),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

using LevelScriptsTest = GameplaySceneFixture;

TEST_F(LevelScriptsTest, MovingTheVehicleReachesThePhysicsWorldAtOnce) {
    startLevel(0);
    auto& physics = engine::PhysicsWorld::of(rt.rt());
    const engine::Vec3 above = scene.vanPlace->transform().position() + engine::Vec3{0, 10, 0};
    // The ray starts 10 above the place and is 9.5 long, so it ends 0.5 above it and can't reach
    // the ground there. Missing now and hitting after the move shows that the vehicle is what it
    // meets.
    ASSERT_FALSE(physics.raycast(above, {0, -1, 0}, 9.5f).has_value());
    LevelReferences::Instance->SetVehiclePos();
    // No physics step in between: the query already meets the vehicle in its new place.
    auto hit = physics.raycast(above, {0, -1, 0}, 9.5f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->object(), scene.van.get());
}

TEST_F(LevelScriptsTest, AMissingVehicleIsReportedAndNothingMoves) {
    startLevel(0);
    LevelReferences::Instance->WashableVan.reset();
    // Capturing starts after the level has loaded, so the warning must come from the call below.
    engine::LogCapture log;
    LevelReferences::Instance->SetVehiclePos();
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "WashableVan is not set"));
}

TEST_F(LevelScriptsTest, EveryLevelInstallsTheDelayedLevelCompleteAsItsCompletionRule) {
    for (int level = 0; level < 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        startLevel(level);
        Paint3D_OurMainObjective& objective = scene.levels[level]->m_GameObjective;
        // The rule is called on the next line, so an empty one has to end the test here.
        ASSERT_TRUE(objective.OnComplete);
        objective.OnComplete();
        // Not at once: 1.5 s of game time later, and the player can still play meanwhile.
        runSeconds(1.45);
        EXPECT_FALSE(scene.completePanel->activeSelf());
        EXPECT_EQ(rt->time().timeScale(), 1.0);
        // 1.45 s and 0.1 s bracket the delay: the panel is still closed at 1.45 and open by 1.55.
        runSeconds(0.1);
        EXPECT_TRUE(scene.completePanel->activeSelf());
        EXPECT_EQ(rt->time().timeScale(), 0.0);
        // The open screen has stopped game time. The next level's delay counts game time, so it
        // needs the clock running again.
        rt->time().setTimeScale(1.0);
    }
}

TEST_F(LevelScriptsTest, OnlyTheSelectedLevelsObjectiveGetsItsRule) {
    startLevel(2);
    EXPECT_TRUE(scene.levels[2]->m_GameObjective.OnComplete);
    EXPECT_FALSE(scene.levels[3]->m_GameObjective.OnComplete);
}

// The delay collects 1.0 s before the pause and 0.55 s after it, 1.55 s in total. The 5 s spent
// paused add nothing; if they counted, the panel would already be open at the first check.
TEST_F(LevelScriptsTest, TheCompletionRuleWaitsGameTimeAcrossAPause) {
    startLevel(0);
    scene.levels[0]->m_GameObjective.OnComplete();
    runSeconds(1.0);
    scene.ui->OpenPausePanel();
    runSeconds(5.0);
    EXPECT_FALSE(scene.completePanel->activeSelf());
    scene.ui->ResumeBtn();
    runSeconds(0.55);
    EXPECT_TRUE(scene.completePanel->activeSelf());
}

TEST_F(LevelScriptsTest, TheTestLevelCompletesItsObjectiveWithoutEndingTheLevel) {
    onBuilt = [](SceneHandles& handles) {
        SceneObject& level = handles.levels[0]->object();
        // Swap level 1's script for the test script, keeping its start point.
        auto* script = level.addComponent<TestLevelHandler>();
        script->PlayerPos = handles.levels[0]->PlayerPos;
        // Both lists must point to the new script: the handler picks the level to play from
        // AllLevels, while the test reads its objective through levels.
        handles.handler->AllLevels[0] = engine::refTo<LevelBase>(script);
        handles.levels[0] = engine::refTo<LevelBase>(script);
    };
    startLevel(0);
    EXPECT_FALSE(scene.levels[0]->m_GameObjective.OnComplete);
    // The objective with nothing to wash reads 0 and records no completion either.
    EXPECT_EQ(scene.levels[0]->m_GameObjective.Overall_Percentage(), 0.0f);
    // Twice the usual 1.5 s delay, so a delayed completion would have shown by now.
    runSeconds(3.0);
    EXPECT_FALSE(scene.completePanel->activeSelf());
}

// Unlike the completion rule, this call has no delay: the panel is open and time stopped before
// another frame runs.
TEST_F(LevelScriptsTest, CompleteLevelOpensTheLevelCompleteScreenAtOnce) {
    startLevel(4);
    scene.levels[4]->CompleteLevel();
    EXPECT_TRUE(scene.completePanel->activeSelf());
    EXPECT_EQ(rt->time().timeScale(), 0.0);
}

TEST_F(LevelScriptsTest, CompleteLevelIsOfferedToSceneBindings) {
    startLevel(4);
    // Calls the method by its name, as a binding stored in scene data does; the true result means
    // that the name was found.
    EXPECT_TRUE(scene.levels[4]->call("CompleteLevel"));
    EXPECT_TRUE(scene.completePanel->activeSelf());
}

// Starting one level is enough, since the scripts of the other levels are in the same scene.
TEST_F(LevelScriptsTest, EveryLevelScriptComesWithALevelAdapter) {
    startLevel(0);
    for (const auto& level : scene.levels)
        EXPECT_NE(level->getComponent<LevelAdapter>(), nullptr) << level->object().name();
}

// Washables of a level with their start states: the adapter switches them in list order.
class LevelAdapterTest : public GameplaySceneFixture {
  protected:
    // Must be called from within the hook, so that the object exists before the adapter goes
    // through its list.
    Ref<Paint3D_Activation> addWashable(engine::Scene& s, const std::string& name) {
        auto& o = s.createObject(name);
        return engine::refTo(o.addComponent<Paint3D_Activation>());
    }
};

TEST_F(LevelAdapterTest, SwitchesEachListedWashableIntoItsStartStateForTheSelectedLevelOnly) {
    std::vector<Ref<Paint3D_Activation>> washables;
    onBuilt = [&](SceneHandles& handles) {
        engine::Scene& s = handles.handler->object().scene();
        washables = {addWashable(s, "Fence"), addWashable(s, "Door"), addWashable(s, "Bin")};
        // Gives the washables a layer that neither status uses, so a switched object can be told
        // from an untouched one.
        for (auto& w : washables)
            w->object().setLayer(GameConstants::Default_Layer());
        auto* adapter = handles.levels[1]->getComponent<LevelAdapter>();
        // The two filled entries should end on the washable and the environment layer. The third
        // has an empty reference, and the warning names it by its zero-based index, 2.
        adapter->WashablesActivation = {{washables[0], WashableStatus::NeedsToBeWashed},
                                        {washables[1], WashableStatus::RemainsDirty},
                                        {{}, WashableStatus::NeedsToBeWashed}};
        // Another level lists the bin; it is not the one played.
        handles.levels[2]->getComponent<LevelAdapter>()->WashablesActivation = {
            {washables[2], WashableStatus::NeedsToBeWashed}};
    };
    // Here the capture has to come before startLevel, because the warning is logged while the
    // level starts.
    engine::LogCapture log;
    startLevel(1);

    EXPECT_EQ(washables[0]->objStatus, WashableStatus::NeedsToBeWashed);
    EXPECT_EQ(washables[0]->object().layer(), GameConstants::Washable_Layer());
    EXPECT_EQ(washables[1]->objStatus, WashableStatus::RemainsDirty);
    EXPECT_EQ(washables[1]->object().layer(), GameConstants::Env_Layer());
    // Untouched: still as authored.
    EXPECT_EQ(washables[2]->object().layer(), GameConstants::Default_Layer());
    // An empty entry is skipped with a warning naming it.
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "WashablesActivation[2]"));
}

TEST_F(LevelAdapterTest, AnEntryWithTheDefaultStatusLeavesItsObjectDirtyButInert) {
    Ref<Paint3D_Activation> washable;
    onBuilt = [&](SceneHandles& handles) {
        washable = addWashable(handles.handler->object().scene(), "Crate");
        // Starts from the opposite status, so finding RemainsDirty afterwards proves that the
        // adapter wrote it. The entry's own status is left untouched to test its default.
        washable->objStatus = WashableStatus::NeedsToBeWashed;
        ActivationType entry;
        entry.Washable = washable;
        handles.levels[0]->getComponent<LevelAdapter>()->WashablesActivation = {entry};
    };
    startLevel(0);
    EXPECT_EQ(washable->objStatus, WashableStatus::RemainsDirty);
    EXPECT_EQ(washable->object().layer(), GameConstants::Env_Layer());
}

}  // namespace
}  // namespace gameplay_test
