/*
 * Writes a washer scene as JSON into a temporary folder, loads it by name through the runtime and
 * checks what the components hold afterwards. The checks go from references between components,
 * through authored values and the defaults for keys the text leaves out, to behaviour under key
 * and mouse input. A single runtime carries the whole test, so the input steps at the end build on
 * the state that the load and the earlier frames left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicalMaterial.h"
#include "game/GameComponents.h"
#include "game/player/PlayerRaycasting.h"
#include "game/washer/WM_Hold.h"
#include "game/washer/WM_Spray.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/TempFolder.h"

namespace washer::test {

// The game classes under test.
using namespace game;
namespace {

// A washer as the gameplay scene writes it: a narrow jet, a fan that turns between horizontal
// and vertical, and a wide cone, each with its water, jet end, reach and sounds.
constexpr const char* kWasherScene = R"({
  "objects": [
    {"id": "camera", "name": "PlayerCamera", "components": [
       {"class": "Camera", "id": "cam"},
       {"class": "PlayerRaycasting", "m_PlayerCam": "cam"}],
     "children": [
      {"id": "washer", "name": "Washer", "components": [
         {"class": "WM_Spray", "m_Attachments": ["jet", "fan", "cone"]},
         {"class": "WM_Animation", "m_Body": "body", "defaultPos": "rest", "shootPos": "shoot",
          "holdPos": "hold", "animState": "Default", "shakeAmount": 1.2, "shakeDuration": 0.2,
          "shakeIn": {"easeInOut": [0, 0, 1, 1]}, "shakeOut": {"linear": [0, 0, 1, 1]},
          "holdDuration": 0.3},
         {"class": "WM_Hold", "m_Body": "body", "defaultPos": "rest", "holdPos": "hold",
          "duration": 0.4}],
       "children": [
        {"id": "rest", "name": "DefaultPos", "position": [0.3, -0.3, 0.5]},
        {"id": "shoot", "name": "ShootPos", "position": [0.3, -0.25, 0.7]},
        {"id": "hold", "name": "HoldPos", "position": [0.3, -0.4, 0.2], "rotation": [-30, 0, 0]},
        {"id": "body", "name": "Body", "children": [
         {"id": "jetNozzle", "name": "Jet", "components": [
            {"class": "WM_Attachment", "id": "jet",
             "waterFx": [{"FX": "jetWater", "StopBehavior": "StopEmitting"}]},
            {"class": "WM_NozzleRotation", "CanRotate": false},
            {"class": "WM_Raycast", "m_PlayerCam": "cam", "m_ParticleEndPoint": "jetEnd",
             "m_ParticleLengthByAngle": [5, 5.5]},
            {"class": "WM_Sound", "m_SprayClip": {"synth": "hiss"}, "m_SprayVolume": 0.7,
             "DynamicSounds": [{"MatType": "Concrete", "Clip": {"synth": "noise"},
                                "Volume": 0.5, "Pitch": 1.1},
                               {"MatType": null, "Clip": {"synth": "noise"}}]},
            {"class": "WM_Events", "OnShakeStart": [{"target": "jetEnd", "call": "SetActive",
                                                     "arg": true}]}],
          "children": [
            {"id": "jetEnd", "name": "JetEnd", "position": [0, 0, 4]},
            {"id": "jetWaterObject", "name": "JetWater", "components": [
              {"class": "ParticleSystem", "id": "jetWater", "main": {"playOnAwake": false},
               "shape": {"angle": 1, "radius": 0.005}, "collision": {"enabled": true}},
              {"class": "HitParticlesPainter", "layers": ["Washable"]},
              {"class": "SpherePainter", "radius": 0.05}]}]},
         {"id": "fanNozzle", "name": "Fan", "active": false, "components": [
            {"class": "WM_Attachment", "id": "fan",
             "waterFx": [{"FX": "fanWater", "StopBehavior": 0}, {"FX": "fanMist"}]},
            {"class": "WM_NozzleRotation", "CanRotate": true, "m_Nozzle": "fanModel",
             "m_ParticleBase": "fanBase", "m_Duration": 0.4,
             "m_rotBehave": {"easeInOut": [0, 0, 1, 1]}, "m_ParticleFinalRot": [0, 0, 90]},
            {"class": "WM_Raycast", "m_PlayerCam": "cam", "m_ParticleEndPoint": "fanEnd",
             "m_HideMachineLength": 1.0, "m_PlayerCamTiltAngle": 70},
            {"class": "WM_Sound"}, {"class": "WM_Events"}],
          "children": [
            {"id": "fanEnd", "name": "FanEnd", "position": [0, 0, 3]},
            {"id": "fanModel", "name": "FanModel"},
            {"id": "fanBase", "name": "FanEmitters", "children": [
              {"id": "fanWaterObject", "name": "FanWater", "components": [
                {"class": "ParticleSystem", "id": "fanWater", "main": {"playOnAwake": false},
                 "shape": {"angle": 30, "radius": 0.01}}]},
              {"id": "fanMistObject", "name": "FanMist", "components": [
                {"class": "ParticleSystem", "id": "fanMist", "main": {"playOnAwake": false}}]}]}]},
         {"id": "coneNozzle", "name": "Cone", "active": false, "components": [
            {"class": "WM_Attachment", "id": "cone", "waterFx": [{"FX": "coneWater"}]},
            {"class": "WM_NozzleRotation", "CanRotate": false},
            {"class": "WM_Raycast", "m_PlayerCam": "cam", "m_ParticleEndPoint": "coneEnd"},
            {"class": "WM_Sound"}, {"class": "WM_Events"}],
          "children": [
            {"id": "coneEnd", "name": "ConeEnd", "position": [0, 0, 2.5]},
            {"id": "coneWaterObject", "name": "ConeWater", "components": [
              {"class": "ParticleSystem", "id": "coneWater", "main": {"playOnAwake": false},
               "shape": {"angle": 35, "radius": 0.02}}]}]}]}]}]},
    {"id": "ui", "name": "NozzleButtons", "components": [
       {"class": "ChangeSprayNozzleUI", "nozzleBtns": [
          {"nozzleBtn": "b0", "selectedBtn": "m0"}, {"nozzleBtn": "b1", "selectedBtn": "m1"},
          {"nozzleBtn": "b2", "selectedBtn": "m2"}]}],
     "children": [
       {"id": "btn0", "name": "Btn0", "components": [{"class": "Button", "id": "b0"}],
        "children": [{"id": "m0", "name": "Selected0"}]},
       {"id": "btn1", "name": "Btn1", "components": [{"class": "Button", "id": "b1"}],
        "children": [{"id": "m1", "name": "Selected1", "active": false}]},
       {"id": "btn2", "name": "Btn2", "components": [{"class": "Button", "id": "b2"}],
        "children": [{"id": "m2", "name": "Selected2", "active": false}]}]}
  ]
})";

TEST(WasherSceneFile, LoadsAWasherWithAJetAFanThatTurnsAndACone) {
    // The scene text names its components by class, such as "WM_Spray", so the game's classes are
    // in the registry before the load asks for them.
    game::registerGameComponents(engine::ComponentRegistry::global());
    // Declared before the runtime, so it is destroyed after it: the folder is still there for as
    // long as the runtime that has it as its content folder.
    engine::test::TempFolder folder("washer-scene");
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the scene is loaded.
    std::ofstream(folder.path() / "Washer.json") << kWasherScene;
    engine::RuntimeConfig config;
    config.contentFolder = folder.path();
    // An entry holds a name, a file and a builder. "Empty" has a builder that adds nothing and no
    // file; "Washer" has a file, relative to the content folder, and no builder.
    config.buildList = {engine::SceneEntry{"Empty", {}, [](engine::Scene&) {}},
                        engine::SceneEntry{"Washer", "Washer.json", {}}};
    engine::test::TestRuntime rt(std::move(config));
    rt->loadScene("Washer");
    // The scene's name and components are read after two frames, not straight after the request to
    // load.
    rt.frames(2);
    // Everything below needs the right scene, so a failed load ends the test here and prints the
    // runtime's own scene error.
    ASSERT_EQ(rt.scene().name(), "Washer") << rt->lastSceneError();

    // The path is made of object names, "PlayerCamera" and then "Washer", not of the ids "camera"
    // and "washer" that the text gives the same objects.
    auto* spray = rt.scene().find("PlayerCamera/Washer")->getComponent<WM_Spray>();
    ASSERT_NE(spray, nullptr);
    // The ids "jet", "fan" and "cone" belong to components that come later in the text than the
    // list naming them, so this also covers references that point forward. The size has to be
    // right before entries 0 to 2 are read.
    ASSERT_EQ(spray->m_Attachments.size(), 3u);
    WM_Attachment* jet = spray->m_Attachments[0].get();
    WM_Attachment* fan = spray->m_Attachments[1].get();
    WM_Attachment* cone = spray->m_Attachments[2].get();
    ASSERT_TRUE(jet && fan && cone);
    // The text gives WM_Spray no animation and WM_Attachment no raycast. Both links have to be
    // made at run time, to the component on the same object.
    EXPECT_EQ(spray->m_Animation.get(), spray->getComponent<WM_Animation>());
    EXPECT_EQ(jet->m_Raycast.get(), jet->getComponent<WM_Raycast>());
    EXPECT_EQ(jet->waterFx.size(), 1u);
    EXPECT_EQ(fan->waterFx.size(), 2u);
    // The fan writes its first behaviour as the number 0, which stands for StopEmittingAndClear,
    // and leaves the second out, which gives StopEmitting. The jet writes its own by name, so the
    // text holds all three forms.
    EXPECT_EQ(fan->waterFx[0].StopBehavior, engine::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(fan->waterFx[1].StopBehavior, engine::StopBehavior::StopEmitting);
    EXPECT_FALSE(jet->NozzleRot()->CanRotate);
    EXPECT_TRUE(fan->NozzleRot()->CanRotate);
    EXPECT_FLOAT_EQ(fan->NozzleRot()->m_Duration, 0.4f);
    // The fan overrides this length with 1.0 while the cone leaves the key out, so the pair shows
    // an authored value next to the fallback.
    EXPECT_FLOAT_EQ(fan->Raycast()->m_HideMachineLength, 1.0f);
    EXPECT_FLOAT_EQ(cone->Raycast()->m_HideMachineLength, 1.15f);  // the default
    // The pair [5, 5.5] loads as a two-part vector, so y is the second number.
    EXPECT_FLOAT_EQ(jet->Raycast()->m_ParticleLengthByAngle.y, 5.5f);
    const WM_Sound& sound = *jet->SoundFx();
    ASSERT_EQ(sound.DynamicSounds.size(), 2u);
    // A material given by name has to come out as the one that named() returns for that name,
    // while an explicit null stays null.
    EXPECT_EQ(sound.DynamicSounds[0].MatType, engine::PhysicalMaterial::named("Concrete"));
    EXPECT_EQ(sound.DynamicSounds[1].MatType, nullptr);
    EXPECT_FLOAT_EQ(sound.DynamicSounds[0].Pitch, 1.1f);
    // The text mentions no MachineSource. It has to have been set up since the load and given the
    // authored spray clip and the volume of 0.7, and it is checked first because the next lines go
    // through it.
    ASSERT_TRUE(sound.MachineSource);
    EXPECT_EQ(sound.MachineSource->clip(), sound.m_SprayClip);
    EXPECT_FLOAT_EQ(sound.MachineSource->volume, 0.7f);
    // One call is authored, SetActive on "jetEnd". This checks that it was bound, not what it does
    // when the event is raised.
    EXPECT_EQ(jet->Events()->OnShakeStart.bindings().size(), 1u);
    // WM_Animation on the same object has a holdDuration of 0.3; the 0.4 here is the separate
    // duration of WM_Hold.
    EXPECT_FLOAT_EQ(spray->getComponent<WM_Hold>()->duration, 0.4f);
    // The aim point is static and nothing in this test sets it, so it has to come from the loaded
    // washer: the jet is first in the list and its end is "JetEnd".
    EXPECT_EQ(PlayerRaycasting::RaycastEndPtForDir().get(), rt.scene().find("JetEnd"));

    // The nozzles cycle as authored, and the buttons pick one.
    rt.input().tap(engine::KeyCode::C);
    // One tap of C moves the index from 0 to 1, and the aim point has to move with it, from
    // "JetEnd" to "FanEnd".
    rt.frames(2);
    EXPECT_EQ(spray->index, 1);
    EXPECT_EQ(PlayerRaycasting::RaycastEndPtForDir().get(), rt.scene().find("FanEnd"));
    // The button stays down from here on. Both fan effects have playOnAwake off, so if they emit
    // after one frame it is the spray that started them, and it started each entry of waterFx, not
    // just the first.
    rt.input().press(engine::KeyCode::Mouse0);
    rt.frames(1);
    EXPECT_TRUE(fan->waterFx[0].FX->isEmitting());
    EXPECT_TRUE(fan->waterFx[1].FX->isEmitting());
}

}  // namespace
}  // namespace washer::test
