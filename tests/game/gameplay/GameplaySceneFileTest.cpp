/*
 * Loads a gameplay scene from JSON text and plays it from the first frame through the intro to
 * pause and resume. Class names, field names, object ids and button calls are plain strings in
 * that text, so a renamed component, field or bound method shows up here and not at compile time.
 * The fixture writes the text to a temporary content folder and starts a runtime on it. The test
 * then selects a level, loads the scene by its build-list name and checks the objects that the ids
 * were resolved to.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/character/FirstPersonController.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/GameComponents.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/Level1Handler.h"
#include "game/gameplay/Level7Handler.h"
#include "game/gameplay/LevelReferences.h"
#include "game/gameplay/UIManager.h"
#include "game/persistence/GameData.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/TempFolder.h"

namespace gameplay_test {

// The game classes under test.
using namespace game;
namespace {

using engine::SceneObject;

// The gameplay objects as a scene file writes them: two levels (the second one, level 7 in
// the handler's list, with an intro), the shared vehicle references, the player and the UI
// with its buttons bound to the UI controller.
constexpr const char* kScene = R"({"objects": [
  {"id": "player", "name": "Player", "layer": "Player", "components": [
    {"class": "FirstPersonController"}],
   "children": [{"id": "eyes", "name": "Eyes", "position": [0, 1.6, 0],
                 "components": [{"class": "Camera"}]}]},
  {"id": "cutcam", "name": "CutCam", "active": false, "components": [{"class": "Camera", "id": "cut"}]},
  {"id": "van", "name": "Van", "position": [-5, 0, 0]},
  {"id": "vanPlace", "name": "VanPlace", "position": [8, 0, 3], "rotation": [0, 45, 0]},
  {"id": "refs", "name": "LevelReferences", "components": [
    {"class": "LevelReferences", "WashableVan": "van", "NewPosAfterClean": "vanPlace"}]},
  {"id": "intro", "name": "Intro", "components": [
    {"class": "SequencePlayer", "id": "introSeq", "duration": 4}]},
  {"id": "level1", "name": "Level1", "active": false, "components": [
    {"class": "Level1Handler", "id": "script1", "PlayerPos": "start1",
     "m_GameObjective": {"m_WashingObjects": []}}],
   "children": [{"id": "start1", "name": "Start", "position": [1, 0, 1],
                 "children": [{"id": "pitch1", "name": "Pitch"}]}]},
  {"id": "level7", "name": "Level7", "active": false, "components": [
    {"class": "Level7Handler", "id": "script7", "PlayerPos": "start7", "TimeLine": "introSeq"},
    {"class": "LevelAdapter", "WashablesActivation": []}],
   "children": [{"id": "start7", "name": "Start", "position": [3, 0, 7], "rotation": [0, 90, 0],
                 "children": [{"id": "pitch7", "name": "Pitch", "rotation": [10, 0, 0]}]}]},
  {"id": "canvas", "name": "FastCanvas", "components": [{"class": "Canvas", "id": "fast"}],
   "children": [{"id": "pauseBtn", "name": "PauseBtn", "components": [
     {"class": "RectTransform"},
     {"class": "Button", "onClick": [{"target": "uim", "call": "OpenPausePanel"}]}]}]},
  {"id": "panels", "name": "Panels", "components": [{"class": "Canvas"}], "children": [
    {"id": "pausePanel", "name": "PausePanel", "active": false, "children": [
      {"id": "resume", "name": "Resume", "components": [
        {"class": "Button", "onClick": [{"target": "uim", "call": "ResumeBtn"}]}]}]},
    {"id": "completePanel", "name": "LevelCompletePanel", "active": false, "children": [
      {"id": "next", "name": "Next", "components": [
        {"class": "Button", "id": "nextBtn", "onClick": [{"target": "uim", "call": "NextBtn"}]}]}]}]},
  {"id": "ui", "name": "UI", "components": [
    {"class": "UIManager", "id": "uim", "FastCanvas": "fast", "PausePanel": "pausePanel",
     "LevelCompletePanel": "completePanel", "PauseBtn": "pauseBtn", "NextLevelBtn": "nextBtn"}]},
  {"id": "handler", "name": "GamePlayHandler", "components": [
    {"class": "GamePlayHandler", "Player": "player", "CutCam": "cut",
     "AllLevels": ["script1", "script7"]}]}
]})";

class GameplaySceneFileTest : public ::testing::Test {
  protected:
    // The order matters: the component classes are registered and the scene file is written before
    // the runtime that needs them is created.
    GameplaySceneFileTest() {
        game::registerGameComponents(engine::ComponentRegistry::global());
        std::filesystem::create_directories(content / "scenes");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything can read it.
        std::ofstream(content / "scenes/GamePlay.json") << kScene;
        engine::RuntimeConfig config;
        config.contentFolder = content.path();
        // The entry names a file and leaves the build function empty, so the scene has to come
        // from the JSON text.
        config.buildList = {engine::SceneEntry{"GamePlay", "scenes/GamePlay.json", {}}};
        rt.emplace(std::move(config));
    }

    // Declared before the runtime and therefore destroyed after it, so the folder still exists
    // while the runtime shuts down.
    engine::test::TempFolder content{"gameplay-scene"};
    // Optional, because the runtime can be created only once the constructor body has written the
    // scene and filled the configuration.
    std::optional<engine::test::TestRuntime> rt;
};

TEST_F(GameplaySceneFileTest, ScenesNameTheGameplayComponentsTheirFieldsAndBindings) {
    // Set before the load, because the handler picks its level from the record when it starts.
    // This is an index into AllLevels and not a level number: 1 selects script7, the level 7
    // script.
    GameData::Instance().SelectedLevel = 1;  // the second entry of AllLevels
    ASSERT_TRUE((*rt)->loadScene("GamePlay"));
    rt->frames(1);
    // A failed load leaves another scene active or none, so the runtime's own error text is added
    // to the failure message.
    ASSERT_EQ((*rt)->activeScene().name(), "GamePlay") << (*rt)->lastSceneError();

    GamePlayHandler* handler = GamePlayHandler::Instance.get();
    ASSERT_NE(handler, nullptr);
    ASSERT_EQ(handler->AllLevels.size(), 2u);
    // The cast shows both that the selected entry was resolved and that the class name in the text
    // created the right script type.
    auto* level = dynamic_cast<Level7Handler*>(handler->CurrentLevel());
    ASSERT_NE(level, nullptr);

    // Level 7's start: the intro runs, the vehicle stands at its after-wash place, the player
    // waits at the start point.
    EXPECT_TRUE(handler->IsIntroPlaying());
    EXPECT_TRUE(handler->CutCam->object().activeSelf());
    SceneObject* van = (*rt)->findObject("Van");
    // The scene puts the van at (-5, 0, 0). Finding it at (8, 0, 3) means that the level script
    // reached the shared references and that both of their ids were resolved.
    EXPECT_NEAR(glm::distance(van->transform().position(), engine::Vec3{8, 0, 3}), 0.0f, 1e-4f);
    SceneObject* player = handler->Player.get();
    // The start point is a child of the level object, which has no position of its own, so its
    // local (3, 0, 7) is also its world position.
    EXPECT_NEAR(glm::distance(player->transform().position(), engine::Vec3{3, 0, 7}), 0.0f, 1e-4f);
    EXPECT_FALSE(player->activeSelf());

    // The intro lasts 4 s, which is 240 frames of 1/60 s. The two extra frames leave room for the
    // end to be noticed and handled.
    rt->frames(4 * 60 + 2);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(handler->CutCam->object().activeSelf());

    // The pause button reaches the UI controller through its scene binding, and so does resume.
    UIManager* ui = UIManager::Instance.get();
    ASSERT_NE(ui, nullptr);
    // Clicking the button, and not calling the controller directly, runs the whole path from the
    // target id and method name in the text to OpenPausePanel.
    ASSERT_TRUE((*rt)->findObject("FastCanvas/PauseBtn")->getComponent<engine::Button>()->click());
    EXPECT_EQ((*rt)->time().timeScale(), 0.0);
    EXPECT_TRUE(ui->PausePanel->activeSelf());
    // The resume button sits inside the pause panel, which the scene starts switched off, so it is
    // clicked only after the pause has shown the panel.
    ASSERT_TRUE(
        (*rt)->findObject("Panels/PausePanel/Resume")->getComponent<engine::Button>()->click());
    EXPECT_EQ((*rt)->time().timeScale(), 1.0);
    EXPECT_FALSE(ui->PausePanel->activeSelf());
}

}  // namespace
}  // namespace gameplay_test
