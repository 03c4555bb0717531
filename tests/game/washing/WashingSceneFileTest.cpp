/*
 * Writes a small scene as JSON text into a temporary content folder, loads it by name through a
 * runtime and reads the components back. The classes must be registered before the load, because
 * the scene names them by class. After one frame the components are found by type and their fields
 * compared with the text: plain values, colours, enum names, lists and references by id. Pointers
 * and list sizes are asserted before use, so a failed load stops the test instead of dereferencing
 * null.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/gameplay/LevelAdapter.h"
#include "game/gameplay/TestLevelHandler.h"
#include "game/washing/ActivationType.h"
#include "game/washing/Paint3D_AlphaChannelOutput.h"
#include "game/washing/Paint3D_HitParticleFade.h"
#include "game/washing/Paint3D_PreviewRemainingAlpha.h"
#include "tests/game/washing/WashableRig.h"
#include "tests/support/TempFolder.h"

namespace washing_test {

// The game classes under test.
using namespace game;
namespace {

// A washable with every part, a level whose activation list and objective name it, the
// progress display, the preview and a spray emitter's fade, as a scene file writes them.
constexpr const char* kScene = R"({"objects": [
  {"id": "van", "name": "Van", "components": [
    {"class": "MeshRenderer", "id": "renderer"},
    {"class": "Paintable", "id": "paintable"},
    {"class": "PaintTexture", "id": "dirt"},
    {"class": "MaterialCloner", "id": "cloner"},
    {"class": "P3dChannelCounter_Optimized", "id": "pixels", "PaintableTexture": "dirt",
     "Async": false},
    {"class": "Paint3D_AlphaChannelCounter", "id": "counter"},
    {"class": "Paint3D_ObjectToBeWashed", "id": "washable", "ObjectName": "Delivery van",
     "TargetWashPercentage": 80, "alphaP3dTexture": "dirt", "solidCloner": "cloner",
     "startEmission": [0.1, 0.1, 0.1, 0], "previewEmission": [1, 0.5, 1, 1]},
    {"class": "PerformanceAdapter", "id": "profile"},
    {"class": "Paint3D_Activation", "id": "switch", "p3DPaintable": "paintable",
     "p3DCounter": "pixels", "performance": "profile", "p3DTexture": "dirt",
     "objToBeWashed": "washable", "channelCounter": "counter"}]},
  {"id": "level", "name": "Level", "components": [
    {"class": "LevelAdapter", "WashablesActivation": [
      {"Washable": "switch", "Status": "NeedsToBeWashed"}, {"Washable": "switch"}]},
    {"class": "TestLevelHandler", "m_GameObjective": {"m_WashingObjects": ["washable"]}}]},
  {"id": "ui", "name": "UI", "components": [
    {"class": "Paint3D_AlphaChannelOutput", "UI_RefreshRate": 0.25, "m_Inverse": true,
     "m_UseText": true, "ObjectsStatsPanel": "ui"},
    {"class": "Paint3D_PreviewRemainingAlpha", "previewAuto": true, "previewDelay": 3}]},
  {"id": "jet", "name": "Jet", "components": [
    {"class": "HitParticlesPainter"}, {"class": "Paint3D_HitParticleFade", "shouldFade": false}]}
]})";

TEST(WashingSceneFileTest, ScenesNameTheWashingComponentsAndTheirFields) {
    // Has to come before loadScene, which needs the "class" names in the scene text to be known.
    // The preview, fade, counter and level classes are all reached by name this way.
    game::registerGameComponents(engine::ComponentRegistry::global());
    engine::test::TempFolder content("washing-scene");
    // An output stream does not create missing folders, so "scenes" must exist before the file is
    // opened.
    std::filesystem::create_directories(content / "scenes");
    // The stream is a temporary that is destroyed at the end of this statement, so the text is
    // flushed and the file closed before the runtime reads it.
    std::ofstream(content / "scenes/Wash.json") << kScene;
    engine::RuntimeConfig config;
    config.contentFolder = content.path();
    // Pairs the name given to loadScene with a path relative to the content folder set above.
    config.buildList = {engine::SceneEntry{"Wash", "scenes/Wash.json", {}}};
    TestRuntime rt(std::move(config));
    ASSERT_TRUE(rt->loadScene("Wash"));
    rt.frames(1);
    // The name is checked after a frame has run, and a mismatch prints the runtime's own account
    // of the scene error.
    ASSERT_EQ(rt->activeScene().name(), "Wash") << rt->lastSceneError();

    auto* washable = rt->findObjectOfType<Paint3D_ObjectToBeWashed>();
    ASSERT_NE(washable, nullptr);
    EXPECT_EQ(washable->ObjectName, "Delivery van");
    EXPECT_FLOAT_EQ(washable->TargetWashPercentage, 80.0f);
    EXPECT_EQ(washable->previewEmission, (engine::Color{1.0f, 0.5f, 1.0f, 1.0f}));
    EXPECT_TRUE(washable->alphaP3dTexture);
    EXPECT_TRUE(washable->solidCloner);

    auto* activation = rt->findObjectOfType<Paint3D_Activation>();
    ASSERT_NE(activation, nullptr);
    // The id "washable" belongs to the component, not to the object "van", so the reference must
    // give the very instance found by type.
    EXPECT_EQ(activation->objToBeWashed.get(), washable);
    EXPECT_TRUE(activation->performance && activation->p3DCounter && activation->p3DTexture &&
                activation->p3DPaintable && activation->channelCounter);

    auto* adapter = rt->findObjectOfType<LevelAdapter>(true);
    ASSERT_NE(adapter, nullptr);
    ASSERT_EQ(adapter->WashablesActivation.size(), 2u);
    EXPECT_EQ(adapter->WashablesActivation[0].Washable.get(), activation);
    EXPECT_EQ(adapter->WashablesActivation[0].Status, WashableStatus::NeedsToBeWashed);
    // The second list entry names the same switch but gives no Status, so this value comes from
    // the entry's own default.
    EXPECT_EQ(adapter->WashablesActivation[1].Status, WashableStatus::RemainsDirty);  // default
    auto* level = rt->findObjectOfType<TestLevelHandler>(true);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->m_GameObjective.m_WashingObjects.size(), 1u);
    EXPECT_EQ(level->m_GameObjective.m_WashingObjects[0].get(), washable);

    auto* display = rt->findObjectOfType<Paint3D_AlphaChannelOutput>();
    ASSERT_NE(display, nullptr);
    EXPECT_FLOAT_EQ(display->UI_RefreshRate, 0.25f);
    EXPECT_TRUE(display->m_Inverse);
    EXPECT_TRUE(display->m_UseText);
    // The scene leaves m_UseImage out, unlike the two flags above, so false here shows that an
    // absent field keeps its default.
    EXPECT_FALSE(display->m_UseImage);
    auto* preview = rt->findObjectOfType<Paint3D_PreviewRemainingAlpha>();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->previewAuto);
    EXPECT_FLOAT_EQ(preview->previewDelay, 3.0f);
    auto* fade = rt->findObjectOfType<Paint3D_HitParticleFade>(true);
    ASSERT_NE(fade, nullptr);
    EXPECT_FALSE(fade->shouldFade);
}

}  // namespace
}  // namespace washing_test
