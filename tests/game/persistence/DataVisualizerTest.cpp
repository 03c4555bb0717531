/*
 * Drives the developer tools component through whole runs of a test runtime. A test builds its
 * scenes in code or from a scene file, a record may be stored before the first scene loads, and
 * the outcome is then read in three places: the stored text, the record the game holds, and the
 * component's own copy. The order matters, because the component acts on the stored record while
 * its scene is being created.
 */
#include "game/persistence/DataVisualizer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/LogCapture.h"
#include "game/GameComponents.h"
#include "game/persistence/GameData.h"
#include "tests/game/persistence/RecordFixture.h"

namespace game::test {
namespace {

using DataManagementX::DataVisualizer;

// Reads the selected level when it is created, at the default execution order.
class LevelReader : public engine::Component {
    KORVANE_COMPONENT(LevelReader)
    int seenLevel = -1;

  protected:
    // CURRENT_LEVEL is one more than SelectedLevel, so a selected level of 6 is seen as 7. A
    // seenLevel still at -1 means this never ran.
    void onCreate() override { seenLevel = GameData::CURRENT_LEVEL(); }
};

struct ToolsSetup {
    bool overrideOnAwake = false;
    int selectedLevel = 0;  // of the authored copy
};

// A scene with a marker object, optionally a level reader, then the developer tools object.
engine::SceneEntry toolsScene(const std::string& name, ToolsSetup tools, bool withReader = false) {
    // The build function runs when the scene is loaded, long after this call has returned, so it
    // captures name and tools by value.
    return engine::SceneEntry{
        name, {}, [name, tools, withReader](engine::Scene& s) {
            s.createObject(name + " Marker");
            if (withReader)
                s.createObject("Reader").addComponent<LevelReader>();
            // The fields are set after addComponent has returned. The override tests therefore
            // rely on onCreate running only once the whole scene is built; run any earlier, it
            // would see the default settings.
            auto* v = s.createObject(name + " Tools").addComponent<DataVisualizer>();
            v->OverrideData_OnAwake = tools.overrideOnAwake;
            v->m_GameData->SelectedLevel = tools.selectedLevel;
        }};
}

// Tests compare this with the stored text as a whole, so member order and the lack of spaces must
// match what the record writer produces.
std::string textWithLevel(int level) {
    return R"({"MusicOn":true,"SoundOn":true,"SelectedLevel":)" + std::to_string(level) +
           R"(,"UnlockedLevels":0,"MAX_LEVELS":10})";
}

class DataVisualizerTest : public RecordFixture {
  protected:
    ~DataVisualizerTest() override { runtime.reset(); }

    // Starts on the given build list with a record already stored, then shows the first scene.
    void startWith(std::vector<engine::SceneEntry> scenes,
                   const std::string& storedText = textWithLevel(2)) {
        // The runtime has to exist before prefs() can be used, and the record has to be stored
        // before the scene is shown, or the component would be created without it. The build list
        // must not be empty, since its front entry is shown.
        engine::RuntimeConfig config;
        config.buildList = std::move(scenes);
        start(std::move(config));
        prefs().setString(kRecordKey, storedText);
        show(runtime->rt().buildList().front().name);
    }
    // A failed ASSERT here only leaves this helper, not the test that called it, so tests check
    // the pointers they need themselves.
    void show(const std::string& scene) {
        ASSERT_TRUE(runtime->rt().loadScene(scene));
        runtime->frames(1);
        ASSERT_EQ(runtime->rt().activeScene().name(), scene);
    }
    DataVisualizer* visualizer() { return runtime->rt().findObjectOfType<DataVisualizer>(); }
};

TEST_F(DataVisualizerTest, TheFirstOneIsKeptAcrossLoadsAndALaterOneRemovesOnlyItsOwnObject) {
    startWith({toolsScene("First", {}), toolsScene("Second", {})});
    DataVisualizer* first = visualizer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(DataVisualizer::Instance.get(), first);
    // Living in the persistent scene is what lets the object survive the load of the second scene.
    EXPECT_EQ(&first->object().scene(), &runtime->rt().persistentScene());

    show("Second");
    engine::Runtime& rt = runtime->rt();
    EXPECT_EQ(rt.findObjectsOfType<DataVisualizer>(true).size(), 1u);
    EXPECT_EQ(DataVisualizer::Instance.get(), first);
    EXPECT_NE(rt.findObject("First Tools"), nullptr);
    EXPECT_EQ(rt.findObject("Second Tools"), nullptr);
    // The marker shows that the second scene really loaded and that only the duplicate's own
    // object was removed from it.
    EXPECT_NE(rt.findObject("Second Marker"), nullptr);
}

TEST_F(DataVisualizerTest, OverrideOnAwakeMakesTheAuthoredCopyTheStoredRecord) {
    startWith({toolsScene("First", {true, 6})});
    DataVisualizer* v = visualizer();
    ASSERT_NE(v, nullptr);
    // Both are the same object, not equal copies, so a later edit through either one is seen by
    // the other.
    EXPECT_EQ(GameData::InstancePtr(), v->m_GameData);
    EXPECT_EQ(stored(), textWithLevel(6));
}

TEST_F(DataVisualizerTest, WithoutOverrideTheStoredRecordStays) {
    startWith({toolsScene("First", {false, 6})});
    EXPECT_EQ(stored(), textWithLevel(2));
    // The level comes from the stored 2, not from the authored 6, and the held record stays a
    // separate object from the authored copy.
    EXPECT_EQ(GameData::Instance().SelectedLevel, 2);
    EXPECT_NE(GameData::InstancePtr(), visualizer()->m_GameData);
}

// The check for an existing instance has to come before the override. In the other order the
// second scene's 6 would replace the stored 2 before the component removed itself.
TEST_F(DataVisualizerTest, ALaterOneThatWouldOverrideRemovesItselfInstead) {
    startWith({toolsScene("First", {}), toolsScene("Second", {true, 6})});
    show("Second");
    EXPECT_EQ(stored(), textWithLevel(2));
    EXPECT_EQ(GameData::Instance().SelectedLevel, 2);
}

TEST_F(DataVisualizerTest, ItsOverrideLandsBeforeOtherComponentsOfTheSceneAreCreated) {
    // The reader comes first in the scene, but the visualizer's execution order puts it ahead.
    startWith({toolsScene("First", {true, 6}, true)});
    const auto* reader = runtime->rt().findObjectOfType<LevelReader>();
    ASSERT_NE(reader, nullptr);
    // The authored 6 reads as 7. Had the reader been created first, it would have loaded the
    // stored 2 and seen 3.
    EXPECT_EQ(reader->seenLevel, 7);
}

TEST_F(DataVisualizerTest, VisualizeShowsTheLiveRecordSoEditsChangeTheGame) {
    startWith({toolsScene("First", {false, 6})}, R"({"UnlockedLevels":3})");
    DataVisualizer* v = visualizer();
    ASSERT_TRUE(v->call("Visualize"));
    EXPECT_EQ(v->m_GameData, GameData::InstancePtr());
    EXPECT_EQ(v->m_GameData->UnlockedLevels, 3);

    // The shown copy is now the held record itself, so setting 5 here makes the game report level
    // 6 with no save in between.
    v->m_GameData->SelectedLevel = 5;
    EXPECT_EQ(GameData::CURRENT_LEVEL(), 6);

    // It loads again each time, so it shows what is stored now.
    prefs().setString(kRecordKey, R"({"UnlockedLevels":4})");
    v->Visualize();
    EXPECT_EQ(v->m_GameData, GameData::InstancePtr());
    EXPECT_EQ(v->m_GameData->UnlockedLevels, 4);
    // The new text has no SelectedLevel, so it reads as the default 0. The unsaved 5 is gone
    // because a load replaces the record instead of merging into it.
    EXPECT_EQ(v->m_GameData->SelectedLevel, 0);
}

TEST_F(DataVisualizerTest, TheOverrideOperationStoresTheShownCopy) {
    startWith({toolsScene("First", {false, 6})});
    DataVisualizer* v = visualizer();
    v->m_GameData->UnlockedLevels = 8;
    ASSERT_TRUE(v->call("Override"));
    EXPECT_EQ(GameData::InstancePtr(), v->m_GameData);
    // The 6 is authored and the 8 was edited in above, so the whole shown copy replaces the stored
    // record with its level 2.
    EXPECT_EQ(
        stored(),
        R"({"MusicOn":true,"SoundOn":true,"SelectedLevel":6,"UnlockedLevels":8,"MAX_LEVELS":10})");
}

TEST_F(DataVisualizerTest, TheAuthoredCopyComesFromTheSceneFile) {
    // The scene file names its component by class, so the class must be registered before the
    // scene is loaded.
    game::registerGameComponents(engine::ComponentRegistry::global());
    const std::filesystem::path content = folder / "content";
    std::filesystem::create_directories(content / "scenes");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the runtime reads it.
    std::ofstream(content / "scenes" / "Tools.json") << R"({
      "objects": [{
        "id": "tools", "name": "Developer Tools",
        "components": [{"class": "DataVisualizer", "OverrideData_OnAwake": true,
                        "m_GameData": {"MusicOn": false, "SelectedLevel": 4}}]
      }]
    })";
    engine::RuntimeConfig config;
    config.contentFolder = content;
    config.buildList.push_back(engine::SceneEntry{"Tools", "scenes/Tools.json", {}});
    start(std::move(config));
    engine::LogCapture log;
    show("Tools");
    // Members the file leaves out keep their defaults: SoundOn true, UnlockedLevels 0 and
    // MAX_LEVELS 10.
    EXPECT_EQ(
        stored(),
        R"({"MusicOn":false,"SoundOn":true,"SelectedLevel":4,"UnlockedLevels":0,"MAX_LEVELS":10})");
}

}  // namespace
}  // namespace game::test
