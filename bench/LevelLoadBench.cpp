// The stalls of a level's start, on the committed gameplay scene in a warm process (the scene
// has been played once before, as at a restart or the next level):
//   BM_LevelLoad                  from asking for the gameplay scene again until the level's
//                                 first frame has run: the switching frame (unload, build,
//                                 activation) and the first frame of the new scene.
//   BM_FirstPaintOnFreshWashable  the first paint on a washable that has just come to life,
//                                 after a moment of play (the player walks up and aims)
//   BM_LaterPaint                 a paint on the same spot of a washable painted before
// Goals: a level load under 150 ms; the first paint costs what a later one does.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "app/textures/YardTextures.h"
#include "engine/core/BuildListFile.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/services/Log.h"
#include "game/GameComponents.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/persistence/GameData.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"
#include "paint/PaintTexture.h"
#include "paint/SpherePainter.h"
#include "tests/support/TempFolder.h"

using game::GameData;
using game::GamePlayHandler;

namespace {

using namespace engine;

const std::filesystem::path kContent =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "content";

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The gameplay scene on level 10 (the whole yard), played up to the player's control.
class WarmGameplay {
  public:
    WarmGameplay() : folder_("levelloadbench") {
        Log::get().setConsoleOutput(false);
        game::registerGameComponents(ComponentRegistry::global());
        app::textures::registerYardTextures();
        RuntimeConfig config;
        config.app.dataFolder = folder_ / "data";
        config.app.cacheFolder = folder_ / "cache";
        config.app.deviceMemoryMB = 3072;
        config.contentFolder = kContent;
        config.buildList = BuildListFile::read(kContent);
        runtime_ = std::make_unique<Runtime>(std::move(config));
        driver_ = std::make_unique<HeadlessDriver>(*runtime_);
        GameData::Load();
        GameData::Instance().SelectedLevel = 9;
        load();
        untilPlayerHasControl();
    }
    ~WarmGameplay() { runtime_.reset(); }

    // Asks for the scene again and runs the switching frame and the scene's first frame.
    void load() {
        runtime_->loadScene("GamePlay");
        driver_->runFrames(2);
    }
    void untilPlayerHasControl() {
        driver_->runUntil(
            [] {
                GamePlayHandler* h = GamePlayHandler::Instance.get();
                return h && !h->IsIntroPlaying() && h->Player && h->Player->activeInHierarchy();
            },
            60 * 20);
    }
    Runtime& rt() { return *runtime_; }
    HeadlessDriver& driver() { return *driver_; }

  private:
    test::TempFolder folder_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<HeadlessDriver> driver_;
};

void BM_LevelLoad(benchmark::State& state) {
    WarmGameplay game;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.load();
        state.SetIterationTime(secondsSince(start));
    }
}
BENCHMARK(BM_LevelLoad)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The level's washables, each brought to life again on a mesh of its own (a copy, so no map of
// it exists yet) as a level start does, and a painter of the washer's size.
class Washables {
  public:
    Washables() {
        for (auto* washable : game_.rt().findObjectsOfType<game::Paint3D_ObjectToBeWashed>())
            objects_.push_back(&washable->object());
        SceneObject& painterObject = game_.rt().activeScene().createObject("Bench painter");
        painter_ = painterObject.addComponent<paint::SpherePainter>();
        painter_->radius = 0.12f;
        painter_->opacity = 0.05f;
    }

    // Brings the next washable to life on a fresh copy of its mesh, then lets a moment of play
    // pass (the player walks up and aims); returns it.
    SceneObject& freshWashable() {
        SceneObject& object = *objects_[next_++ % objects_.size()];
        auto* filter = object.getComponent<MeshFilter>();
        filter->mesh = std::make_shared<Mesh>(*filter->mesh);
        for (auto* texture : object.getComponents<paint::PaintTexture>()) {
            texture->deactivate();
            texture->activate();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return object;
    }
    // A point on the washable's surface: its first vertex.
    static Vec3 spotOn(SceneObject& object) {
        const auto* filter = object.getComponent<MeshFilter>();
        return object.transform().transformPoint(filter->mesh->positions.front());
    }
    int paint(SceneObject& object) { return painter_->paintAt(object, spotOn(object)); }

  private:
    WarmGameplay game_;
    std::vector<SceneObject*> objects_;
    paint::SpherePainter* painter_ = nullptr;
    std::size_t next_ = 0;
};

void BM_FirstPaintOnFreshWashable(benchmark::State& state) {
    Washables washables;
    long long texels = 0;
    for (auto _ : state) {
        SceneObject& object = washables.freshWashable();
        const auto start = std::chrono::steady_clock::now();
        texels += washables.paint(object);
        state.SetIterationTime(secondsSince(start));
    }
    state.counters["texels_per_paint"] =
        static_cast<double>(texels) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FirstPaintOnFreshWashable)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(40)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_LaterPaint(benchmark::State& state) {
    Washables washables;
    long long texels = 0;
    for (auto _ : state) {
        SceneObject& object = washables.freshWashable();
        washables.paint(object);
        const auto start = std::chrono::steady_clock::now();
        texels += washables.paint(object);
        state.SetIterationTime(secondsSince(start));
    }
    state.counters["texels_per_paint"] =
        static_cast<double>(texels) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LaterPaint)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(40)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
