/*
 * Checks scene changes made through SceneHandler: loading by enum member, refusing what cannot be
 * loaded, and reloading the active scene. A request returns at once with true or false, and the
 * change itself happens on the next frame, so the tests step a frame before looking at the active
 * scene. The reload tests hold handles to old objects and check that these were destroyed and
 * replaced.
 */
#include <gtest/gtest.h>

#include "FlowSceneFixture.h"
#include "engine/services/LogCapture.h"
#include "game/flow/LoadScene.h"
#include "tests/game/gameplay/GameplaySceneFixture.h"
#include "tests/support/CaseName.h"

namespace flow_test {

// The game classes under test.
using namespace game;
namespace {

struct SceneCase {
    AllScenes scene;
    const char* name;
};
// The enum is cast to int so that a failing case also shows the member's number.
void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << "scene '" << c.name << "' (member " << static_cast<int>(c.scene) << ")";
}

class LoadNewSceneTest : public FlowSceneFixture,
                         public ::testing::WithParamInterface<SceneCase> {};

TEST_P(LoadNewSceneTest, LoadsTheSceneNamedAfterTheMemberOnTheNextFrame) {
    open("Splash");
    EXPECT_EQ(SceneNameOf(GetParam().scene), GetParam().name);
    ASSERT_TRUE(SceneHandler::LoadNewScene(GetParam().scene));
    // Still the old scene: an accepted request does not switch scenes within the call.
    EXPECT_EQ(runtime().activeScene().name(), "Splash");
    rt->frames(1);
    EXPECT_EQ(runtime().activeScene().name(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Members, LoadNewSceneTest,
                         ::testing::Values(SceneCase{AllScenes::MainMenu, "MainMenu"},
                                           SceneCase{AllScenes::LevelSelection, "LevelSelection"},
                                           SceneCase{AllScenes::GamePlay, "GamePlay"}),
                         engine::test::NameFromField<&SceneCase::name>{});

using SceneHandlerTest = FlowSceneFixture;

TEST_F(SceneHandlerTest, ASceneMissingFromTheBuildListKeepsTheCurrentOne) {
    engine::LogCapture log;
    // A runtime of its own whose build list holds Splash alone, so LevelSelection is a valid
    // member with no scene to load.
    engine::RuntimeConfig c;
    c.buildList = {engine::SceneEntry{"Splash", {}, [](engine::Scene& s) { s.createObject("A"); }}};
    engine::test::TestRuntime small(std::move(c));
    ASSERT_TRUE(small->loadScene("Splash"));
    small.frames(1);
    EXPECT_FALSE(SceneHandler::LoadNewScene(AllScenes::LevelSelection));
    // 7 is no member of the enum, so it has no scene name and is refused with an error of its own.
    EXPECT_FALSE(SceneHandler::LoadNewScene(static_cast<AllScenes>(7)));
    // Gives a load queued by mistake the time to show itself.
    small.frames(2);
    EXPECT_EQ(small->activeScene().name(), "Splash");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "'LevelSelection' is not in the build list"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "7 is not a scene"));
}

TEST_F(SceneHandlerTest, ReloadBuildsTheActiveSceneAfresh) {
    open("LevelSelection");
    // A handle, not a plain pointer: it turns false when its object is destroyed, which is what
    // the check after the reload reads.
    const auto before = scene.selection;
    ASSERT_TRUE(SceneHandler::ReloadActiveScene());
    rt->frames(1);
    EXPECT_EQ(runtime().activeScene().name(), "LevelSelection");
    EXPECT_FALSE(static_cast<bool>(before));
    // One build from open() and one from the reload.
    EXPECT_EQ(builds["LevelSelection"], 2);
}

TEST_F(SceneHandlerTest, LoadMeOpensTheSceneAfterTheFirstOne) {
    open("GamePlay");
    auto* loader = runtime().activeScene().createObject("Loader").addComponent<LoadScene>();
    // The method is called by its text name, so it must stay registered under "LoadMe".
    ASSERT_TRUE(loader->call("LoadMe"));
    rt->frames(1);
    EXPECT_EQ(runtime().activeScene().name(), "MainMenu");
}

// Uses the gameplay fixture because the test needs a level handler and a UI manager in the scene.
class ReloadGameplayTest : public gameplay_test::GameplaySceneFixture {};

TEST_F(ReloadGameplayTest, ReloadingTheGameplaySceneStartsAFreshLevel) {
    startLevel(2);
    runSeconds(10.0);
    // Copied before the reload, because the rebuild points scene.handler and scene.ui at the new
    // objects.
    const auto oldHandler = scene.handler;
    const auto oldUi = scene.ui;
    // Makes sure the old level's clock is far along, so the small value at the end can only come
    // from a fresh start.
    ASSERT_GT(oldHandler->TimeSinceLevelStarted, 9.0f);

    ASSERT_TRUE(SceneHandler::ReloadActiveScene());
    rt.frames(1);
    EXPECT_FALSE(static_cast<bool>(oldHandler));
    EXPECT_FALSE(static_cast<bool>(oldUi));
    ASSERT_TRUE(static_cast<bool>(scene.handler));
    // Both Instance handles must follow the new objects; destroying the old ones must not leave
    // them empty or stale.
    EXPECT_EQ(GamePlayHandler::Instance.get(), scene.handler.get());
    EXPECT_EQ(UIManager::Instance.get(), scene.ui.get());
    EXPECT_LT(scene.handler->TimeSinceLevelStarted, 0.1f);
}

}  // namespace
}  // namespace flow_test
