// The player's body feel authored in a scene file: stamina in use, footsteps by surface and
// the held washer's sway, all by their class and field names.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/character/FirstPersonController.h"
#include "engine/core/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/player/Footsteps.h"
#include "game/player/ObjectSway.h"
#include "game/player/PlayerStamina.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/game/player/PlayerBodyScene.h"

namespace player_test {

// The game classes under test.
using namespace game;
namespace {

// Ground 1 thick and centred at -0.5 puts its top at y = 0, where the player stands. Clips and the
// surface are given by name, so the clip names must match the ones SetUp adds to the library.
constexpr const char* kScene = R"({
  "objects": [
    {"name": "Ground", "position": [0, -0.5, 0], "components": [
      {"class": "BoxCollider", "size": [100, 1, 100], "physicMaterial": "SceneStep.Asphalt"}]},
    {"name": "Player", "components": [
      {"class": "FirstPersonController", "stepInterval": 0.7},
      {"class": "AudioSource", "playOnAwake": false},
      {"class": "PlayerStamina", "UseStamina": true, "MaxStamina": 2},
      {"class": "Footsteps", "dynamicFootsteps": [
        {"physicMaterial": "SceneStep.Asphalt", "volume": 0.6,
         "m_FootstepSounds": ["SceneStep.A", "SceneStep.B", "SceneStep.C"]}]}],
     "children": [
      {"name": "Eye", "position": [0, 1.6, 0], "components": [{"class": "Camera"}],
       "children": [
        {"name": "Washer", "position": [0.3, -0.3, 0.6], "components": [
          {"class": "ObjectSway", "amount": 0.05, "maxAmount": 0.06, "smoothAmount": 6}]}]}]}
  ]
})";

// Loads the scene from a real file in a temporary folder, so the test covers the path from JSON
// names to working components.
class PlayerSceneFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before the load, because the scene file refers to the game components by class
        // name.
        game::registerGameComponents(engine::ComponentRegistry::global());
        // The library key is what the scene file uses; the clip's own name, here A, is what
        // recorded events carry.
        engine::AudioClipLibrary::add("SceneStep.A", clip("A"));
        engine::AudioClipLibrary::add("SceneStep.B", clip("B"));
        engine::AudioClipLibrary::add("SceneStep.C", clip("C"));
        std::ofstream(folder / "Player.json") << kScene;
        engine::RuntimeConfig config;
        config.contentFolder = folder.path();
        // The empty scene comes first in the list, so the recording backend can be installed
        // before the player scene and its audio source exist.
        config.buildList = {engine::SceneEntry{"Empty", {}, [](engine::Scene&) {}},
                            engine::SceneEntry{"Player", "Player.json", {}}};
        rt = std::make_unique<engine::test::TestRuntime>(std::move(config));
        recorder = &engine::AudioSystem::of(rt->rt()).useBackend<engine::RecordingAudioBackend>();
        rt->rt().loadScene("Player");
        // The load is completed by running a frame, so the scene name is checked after it.
        rt->frames(1);
        ASSERT_EQ(rt->scene().name(), "Player");
    }
    void TearDown() override {
        // The runtime goes first, while the clips its scene uses are still registered. The library
        // outlives the test, so the entries are then removed to keep them from later tests.
        rt.reset();
        for (const char* name : {"SceneStep.A", "SceneStep.B", "SceneStep.C"})
            engine::AudioClipLibrary::remove(name);
    }

    engine::test::TempFolder folder{"player-scene"};
    std::unique_ptr<engine::test::TestRuntime> rt;
    // Owned by the audio system of rt, so it must not be used after rt is reset.
    engine::RecordingAudioBackend* recorder = nullptr;
};

TEST_F(PlayerSceneFileTest, RunningIsLimitedStepsSoundAndTheWasherSways) {
    engine::SceneObject* player = rt->scene().find("Player");
    ASSERT_NE(player, nullptr);
    auto* stamina = player->getComponent<PlayerStamina>();
    ASSERT_NE(stamina, nullptr) << "authored with UseStamina, it must stay";
    auto* controller = player->getComponent<engine::FirstPersonController>();
    EXPECT_EQ(stamina->firstPerson.get(), controller);
    // Stamina starts full, at the authored MaxStamina.
    EXPECT_FLOAT_EQ(stamina->CurrentStamina, 2.0f);

    // W and LeftShift stay down through both runs below, so the player tries to run for 2.5 s in
    // all.
    rt->input().press(engine::KeyCode::W);
    rt->input().press(engine::KeyCode::LeftShift);
    rt->input().setAxis("Mouse X", 1.0f);
    rt->driver().runSeconds(1.0);
    engine::SceneObject* washer = rt->scene().find("Washer");
    // A look of 1.0 × 0.05 gives a target of -0.05, inside the 0.06 limit. After one second at
    // rate 6 the offset is close to that, well past the 0.04 asked for.
    EXPECT_LT(washer->transform().localPosition().x, 0.3f - 0.04f) << "pushed against the look";
    rt->input().setAxis("Mouse X", 0.0f);
    rt->driver().runSeconds(1.5);
    EXPECT_FALSE(controller->canRun) << "2 s of stamina, 2.5 s of running";

    const auto shots = recorder->events(engine::AudioEventKind::OneShot);
    // One sound for each step the controller counted. The lower bound below keeps this from
    // passing with no steps at all.
    EXPECT_EQ(static_cast<int>(shots.size()), controller->stepCount());
    EXPECT_GT(shots.size(), 10u);
    for (const engine::AudioEvent& e : shots)
        EXPECT_NEAR(e.volume, 0.6f, 1e-6f);
    // In 1.5 s at rate 6 the offset of 0.05 shrinks to a few millionths, far inside the tolerance.
    EXPECT_NEAR(washer->transform().localPosition().x, 0.3f, 1e-3f) << "settled back";
}

}  // namespace
}  // namespace player_test
