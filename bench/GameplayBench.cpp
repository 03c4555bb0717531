// One gameplay frame on the largest level while the player sprays: every component of the
// gameplay scene, the aim ray, the water particles and their collisions, the painting and the
// dirt counting; no rendering. Each iteration is one frame of 1/60 s; the reported time is the
// median over the repetitions (goal: under 1 ms on one core).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/textures/YardTextures.h"
#include "engine/core/BuildListFile.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Runtime.h"
#include "engine/core/ScriptedInput.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/services/Log.h"
#include "game/GameComponents.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/LevelBase.h"
#include "game/persistence/GameData.h"
#include "tests/support/TempFolder.h"

using game::GameData;
using game::GamePlayHandler;
using game::LevelBase;

namespace {

using namespace engine;

const std::filesystem::path kContent =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "content";

class GameplayScene {
  public:
    GameplayScene() : folder_("gameplaybench") {
        Log::get().setConsoleOutput(false);
        game::registerGameComponents(ComponentRegistry::global());
        app::textures::registerYardTextures();
        RuntimeConfig config;
        config.app.dataFolder = folder_ / "data";
        config.app.cacheFolder = folder_ / "cache";
        config.app.deviceMemoryMB = 3072;
        config.contentFolder = kContent;
        config.buildList = BuildListFile::read(kContent);
        auto input = std::make_unique<ScriptedInput>();
        input_ = input.get();
        config.input = std::move(input);
        runtime_ = std::make_unique<Runtime>(std::move(config));
        driver_ = std::make_unique<HeadlessDriver>(*runtime_);

        GameData::Load();
        GameData::Instance().SelectedLevel = 9;  // level 10, the whole yard
        runtime_->loadScene("GamePlay");
        // Through the intro, until the player has control.
        driver_->runUntil(
            [] {
                GamePlayHandler* h = GamePlayHandler::Instance.get();
                return h && !h->IsIntroPlaying() && h->Player && h->Player->activeInHierarchy();
            },
            60 * 20);
        // Stand at the foot of the driveway looking up it and a little down, and spray; the view
        // sweeps so the water keeps finding dirt.
        GamePlayHandler::Instance->Player->transform().setPosition(Vec3{5.0f, 0.0f, -4.2f});
        GamePlayHandler::Instance->Player->transform().setRotation(kIdentityRotation);
        input_->setAxis("Mouse Y", -1.0f);
        driver_->runFrames(20);
        input_->setAxis("Mouse Y", 0.0f);
        input_->press(KeyCode::Mouse0);
        driver_->runFrames(60);
    }
    ~GameplayScene() { runtime_.reset(); }

    void frame() {
        // Sweep left and right over a second each.
        input_->setAxis("Mouse X", (frames_ / 60) % 2 == 0 ? 0.4f : -0.4f);
        ++frames_;
        driver_->runFrame();
    }
    Runtime& rt() { return *runtime_; }

  private:
    test::TempFolder folder_;
    ScriptedInput* input_ = nullptr;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<HeadlessDriver> driver_;
    long long frames_ = 0;
};

void BM_GameplayFrame(benchmark::State& state) {
    GameplayScene scene;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.frame();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    std::size_t particles = 0;
    for (auto* system : scene.rt().findObjectsOfType<ParticleSystem>())
        particles += system->particleCount();
    state.counters["particles"] = static_cast<double>(particles);
    // How much of the level the spraying washed meanwhile: proof that the water paints.
    if (LevelBase* level = GamePlayHandler::Instance->CurrentLevel())
        state.counters["washed_percent"] = level->m_GameObjective.finalPercent;
}
BENCHMARK(BM_GameplayFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
