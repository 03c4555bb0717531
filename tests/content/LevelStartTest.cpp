#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScriptedInput.h"
#include "engine/services/LogCapture.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/LevelBase.h"
#include "game/washer/WM_Attachment.h"
#include "game/washer/WM_Sound.h"
#include "game/washer/WM_Spray.h"
#include "game/washing/Paint3D_AlphaChannelCounter.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"
#include "tests/content/HeadlessLevel.h"

namespace content::test {

// The game classes under test.
using namespace game;
namespace {

// One level of the committed gameplay scene, played headless from its start: the player is
// left where the level puts them, looking the way it turns them, and only the spray is
// pressed.
class LevelStart : public HeadlessLevel {
  public:
    explicit LevelStart(int level) : HeadlessLevel(level, "level-start") {}

    // The counter of the first object of the level's objective.
    Paint3D_AlphaChannelCounter* firstObjectiveCounter() const {
        GamePlayHandler* handler = GamePlayHandler::Instance.get();
        LevelBase* level = handler ? handler->CurrentLevel() : nullptr;
        if (!level || level->m_GameObjective.m_WashingObjects.empty())
            return nullptr;
        Paint3D_ObjectToBeWashed* first = level->m_GameObjective.m_WashingObjects.front().get();
        return first ? first->alphaCounter.get() : nullptr;
    }
};

class LevelStartTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelStartTest, TheFirstPressOfTheSprayWashesTheFirstObjectiveObject) {
    LevelStart start(GetParam());
    // Levels with an intro hand over control at its end, at the start pose.
    ASSERT_TRUE(start.driver().runUntil([&] { return start.playerInControl(); }, 60 * 10));
    Paint3D_AlphaChannelCounter* counter = nullptr;
    ASSERT_TRUE(start.driver().runUntil(
        [&] {
            counter = start.firstObjectiveCounter();
            return counter && counter->P3d_HasAssigned;
        },
        60));
    const float before = counter->WashedPercentage;

    start.input().press(engine::KeyCode::Mouse0);
    start.driver().runSeconds(2.0);
    start.input().release(engine::KeyCode::Mouse0);
    start.driver().runSeconds(0.2);  // the last readbacks come in

    ASSERT_EQ(counter, start.firstObjectiveCounter());
    // The large objects (the garage door, the driveway) gain a few percent in that time.
    EXPECT_GT(counter->WashedPercentage, before + 0.5f)
        << "level " << GetParam() << ": " << before << " % washed before, "
        << counter->WashedPercentage << " % after two seconds of spray";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelStartTest, ::testing::Range(1, 11),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The lawn is most of the yard: steps on it are heard, and so is the water on it.
TEST(LawnSoundTest, WalkingAndSprayingOnTheLawnAreHeard) {
    LevelStart start(4);  // starts on the lawn, facing the fence
    ASSERT_TRUE(start.driver().runUntil([&] { return start.playerInControl(); }, 60 * 10));
    start.recorder().clearEvents();

    start.input().setAxis("Vertical", -1.0f);  // back away from the fence, over the grass
    start.driver().runSeconds(2.0);
    start.input().setAxis("Vertical", 0.0f);
    int steps = 0;
    for (const engine::AudioEvent& e : start.recorder().events(engine::AudioEventKind::OneShot))
        steps += e.source == "Player" ? 1 : 0;
    EXPECT_GE(steps, 2) << "no footsteps on the lawn";

    // Look down at the grass a few metres ahead and spray it.
    start.input().setAxis("Mouse Y", -1.0f);
    start.driver().runFrames(12);
    start.input().setAxis("Mouse Y", 0.0f);
    start.input().press(engine::KeyCode::Mouse0);
    start.driver().runSeconds(0.5);
    GamePlayHandler* handler = GamePlayHandler::Instance.get();
    ASSERT_NE(handler, nullptr);
    WM_Attachment* nozzle = handler->MachineSpray ? handler->MachineSpray->Nozzle() : nullptr;
    ASSERT_NE(nozzle, nullptr);
    const WM_Sound* sound = nozzle->getComponent<WM_Sound>();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->m_ActivePhysicMaterial, nullptr) << "no surface sound on the lawn";
    EXPECT_EQ(sound->m_ActivePhysicMaterial->name(), "Grass");
    ASSERT_TRUE(sound->DynamicSource);
    EXPECT_TRUE(sound->DynamicSource->isPlaying());
    start.input().release(engine::KeyCode::Mouse0);
}

}  // namespace
}  // namespace content::test
