// The renderer's side of a frame on the CPU, on the largest level while the player sprays:
//
// - BM_RenderDrawList: a camera pass's list of draws (the scene's meshes culled, sorted and
//   given their lights), without drawing it.
// - BM_RenderFrameSubmit: the whole of GlRenderer::render() (scene, UI and overlays handed to
//   OpenGL) into a small hidden window, so the GPU's share is small; the wait for the GPU to
//   finish is kept out of the time.
// - BM_SceneScanFourTypes against BM_KeptListsFourTypes: the renderer's per-frame look-ups
//   of cameras, lights, meshes and particle systems, as a scan of every component and from
//   the runtime's kept lists.
// - BM_DirtMipsRebuild against BM_DirtMipsUnderStroke: a dirt texture's mip maps remade
//   whole, and only under one brush stroke.
//
// The window ones need a display (Xvfb will do) or SDL's off-screen driver; without either
// they are skipped.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/textures/YardTextures.h"
#include "app/window/GlRenderer.h"
#include "app/window/GlSceneRenderer.h"
#include "app/window/MipChain.h"
#include "app/window/SdlWindow.h"
#include "engine/core/BuildListFile.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Runtime.h"
#include "engine/core/ScriptedInput.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "game/GameComponents.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/persistence/GameData.h"
#include "tests/support/TempFolder.h"

using game::GameData;
using game::GamePlayHandler;

namespace {

using namespace engine;

// Climbs from this source file through bench/ to the folder above it, then into content/. The
// source tree must therefore still be where it was compiled.
const std::filesystem::path kContent =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "content";

// Level 10 with the player spraying up the driveway, optionally drawn into a hidden window.
class SprayedYard {
  public:
    // Brings the game to a steady spraying state before any timing starts. With a window, a
    // failure to open it returns early and leaves the runtime, driver and renderer null, so
    // callers must find error() empty before they use step(), rt() or renderer().
    SprayedYard(bool withWindow, int width, int height) : folder_("renderbench") {
        Log::get().setConsoleOutput(false);
        if (withWindow) {
            app::window::WindowSettings settings;
            settings.width = width;
            settings.height = height;
            settings.hidden = true;
            settings.vsync = false;
            std::string reason;
            window_ = app::window::SdlWindow::open(settings, reason);
            if (!window_) {
                error_ = "no window: " + reason;
                return;
            }
            // Created only once the window is open, because its OpenGL calls need the window's
            // context; the dialect follows the kind of context the window got.
            renderer_ = std::make_unique<app::window::GlRenderer>(
                window_->isGles() ? app::window::GlslDialect::Es300
                                  : app::window::GlslDialect::Core330);
            renderer_->setOutputSize(width, height);
            renderer_->setKeepFrame(false);
        }
        game::registerGameComponents(ComponentRegistry::global());
        app::textures::registerYardTextures();
        RuntimeConfig config;
        config.app.dataFolder = folder_ / "data";
        config.app.cacheFolder = folder_ / "cache";
        config.app.deviceMemoryMB = 8192;
        config.contentFolder = kContent;
        config.buildList = BuildListFile::read(kContent);
        auto input = std::make_unique<ScriptedInput>();
        // The raw pointer is taken before ownership moves into the config and on to the runtime.
        // It lets the benchmark steer the input later, and is good only while the runtime lives.
        input_ = input.get();
        config.input = std::move(input);
        runtime_ = std::make_unique<Runtime>(std::move(config));
        driver_ = std::make_unique<HeadlessDriver>(*runtime_);
        if (renderer_) {
            runtime_->app().setScreenSize(width, height);
            runtime_->setRenderer(renderer_.get());
        }
        runtime_->time().setQualityLevel(2);

        GameData::Load();
        // Counted from zero, so 9 is level 10. It is set before the GamePlay scene loads.
        GameData::Instance().SelectedLevel = 9;
        runtime_->loadScene("GamePlay");
        // The player must exist and be active, with the intro over, before the lines below move
        // it: they dereference Instance and Player without a check.
        driver_->runUntil(
            [] {
                GamePlayHandler* h = GamePlayHandler::Instance.get();
                return h && !h->IsIntroPlaying() && h->Player && h->Player->activeInHierarchy();
            },
            60 * 20);
        GamePlayHandler::Instance->Player->transform().setPosition(Vec3{5.0f, 0.0f, -4.2f});
        GamePlayHandler::Instance->Player->transform().setRotation(kIdentityRotation);
        // Tilts the view for 20 frames, then stops the tilt and presses the button. No release
        // follows, so the 60 frames run here and those the benchmarks step through all have the
        // spray going.
        input_->setAxis("Mouse Y", -1.0f);
        driver_->runFrames(20);
        input_->setAxis("Mouse Y", 0.0f);
        input_->press(KeyCode::Mouse0);
        driver_->runFrames(60);
    }
    // The order matters: the runtime lets go of the renderer before either is destroyed, and the
    // window goes last because the renderer's OpenGL objects belong to its context. The checks
    // cover a yard whose window failed to open.
    ~SprayedYard() {
        if (runtime_)
            runtime_->setRenderer(nullptr);
        runtime_.reset();
        renderer_.reset();
        window_.reset();
    }

    const std::string& error() const { return error_; }
    // One game frame with the view sweeping, not drawn.
    void step() {
        // Changes direction every 60 frames: frames 0 to 59 turn at 0.4, frames 60 to 119 at -0.4.
        // The view swings back and forth over the yard instead of turning away from it.
        input_->setAxis("Mouse X", (frames_ / 60) % 2 == 0 ? 0.4f : -0.4f);
        ++frames_;
        // Taking the renderer off for this one frame keeps the runtime from drawing it. The
        // benchmarks then time their own drawing or list building on the state the frame leaves
        // behind.
        if (renderer_)
            runtime_->setRenderer(nullptr);
        driver_->runFrame();
        if (renderer_)
            runtime_->setRenderer(renderer_.get());
    }
    Runtime& rt() { return *runtime_; }
    // Null unless the yard was made with a window, so only the window benchmarks may call it.
    app::window::GlRenderer& renderer() { return *renderer_; }

  private:
    // Declared first and so destroyed last, after the runtime whose data and cache folders lie
    // inside it.
    test::TempFolder folder_;
    std::unique_ptr<app::window::SdlWindow> window_;
    std::unique_ptr<app::window::GlRenderer> renderer_;
    std::string error_;
    ScriptedInput* input_ = nullptr;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<HeadlessDriver> driver_;
    long long frames_ = 0;
};

double since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_RenderDrawList(benchmark::State& state) {
    // Nothing is drawn here, but the list is built by the scene renderer inside GlRenderer, which
    // needs a window's context.
    SprayedYard yard(true, 320, 180);
    if (!yard.error().empty()) {
        state.SkipWithError(yard.error().c_str());
        return;
    }
    Camera* camera = Camera::main(yard.rt());
    std::size_t draws = 0;
    for (auto _ : state) {
        yard.step();
        // The clock starts after step(), so game logic stays out of the manual time and only
        // culling, sorting and light assignment are counted.
        const auto start = std::chrono::steady_clock::now();
        draws = yard.renderer().scene().buildDrawList(yard.rt(), *camera);
        state.SetIterationTime(since(start));
    }
    state.counters["draws"] = static_cast<double>(draws);
}
BENCHMARK(BM_RenderDrawList)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_RenderFrameSubmit(benchmark::State& state) {
    SprayedYard yard(true, 160, 90);
    if (!yard.error().empty()) {
        state.SkipWithError(yard.error().c_str());
        return;
    }
    // Replaces the level 2 the yard was set up with; the registered arguments run level 2 and then
    // level 0.
    yard.rt().time().setQualityLevel(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        yard.step();
        // Waits until the GPU has finished the commands of the pass before. Otherwise render()
        // could stall behind them and be charged for that wait.
        glFinish();
        const auto start = std::chrono::steady_clock::now();
        yard.renderer().render(yard.rt());
        state.SetIterationTime(since(start));
    }
    state.counters["draw_calls"] = yard.renderer().scene().drawCalls();
}
BENCHMARK(BM_RenderFrameSubmit)
    ->Arg(2)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_SceneScanFourTypes(benchmark::State& state) {
    // Needs no window, so this one runs without a display. The scene is not stepped between
    // passes, so each look-up meets the same components.
    SprayedYard yard(false, 0, 0);
    std::size_t found = 0;
    for (auto _ : state) {
        found = yard.rt().findObjectsOfType<Camera>().size() +
                yard.rt().findObjectsOfType<Light>().size() +
                yard.rt().findObjectsOfType<MeshRenderer>().size() +
                yard.rt().findObjectsOfType<ParticleSystem>().size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["components"] = static_cast<double>(found);
}
BENCHMARK(BM_SceneScanFourTypes)->Unit(benchmark::kMicrosecond);

void BM_KeptListsFourTypes(benchmark::State& state) {
    // Same yard and same four types as the scan, so the two times can be set side by side.
    SprayedYard yard(false, 0, 0);
    std::size_t found = 0;
    for (auto _ : state) {
        found = yard.rt().componentsOfType<Camera>().size() +
                yard.rt().componentsOfType<Light>().size() +
                yard.rt().componentsOfType<MeshRenderer>().size() +
                yard.rt().componentsOfType<ParticleSystem>().size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["components"] = static_cast<double>(found);
}
BENCHMARK(BM_KeptListsFourTypes)->Unit(benchmark::kMicrosecond);

// A 256 x 256 dirt texture (the profiles' size) and a stroke of the water's brush: about
// 12 x 12 texels.
struct DirtTexture {
    // The fixed seed gives every run the same texels. The chain is built once here so that
    // update() has complete levels to amend from the first stroke on.
    DirtTexture() : texture(256, 256, RenderTextureFormat::ARGB32, true) {
        std::mt19937 random(5);
        for (std::uint8_t& b : texture.data())
            b = static_cast<std::uint8_t>(random());
        chain.build(texture);
    }
    // Moves the patch about with i while keeping it inside the texture: the corner is at most 239,
    // so the far edge is at most 251 of 256. For i = 7 the corner is (259 % 240, 371 % 240) = (19,
    // 131). The region's upper bounds are exclusive.
    void stroke(int i) {
        const int x = (i * 37) % 240;
        const int y = (i * 53) % 240;
        for (int ty = y; ty < y + 12; ++ty)
            for (int tx = x; tx < x + 12; ++tx)
                texture.texel(tx, ty)[3] = static_cast<std::uint8_t>(i);
        region = Texture::Region{x, y, x + 12, y + 12};
    }
    Texture texture;
    app::window::MipChain chain;
    Texture::Region region;
};

void BM_DirtMipsRebuild(benchmark::State& state) {
    DirtTexture dirt;
    int i = 0;
    for (auto _ : state) {
        // The stroke is timed here and in BM_DirtMipsUnderStroke alike, so it adds the same work
        // to both.
        dirt.stroke(i++);
        dirt.chain.build(dirt.texture);
        benchmark::DoNotOptimize(dirt.chain.levels().data());
    }
}
BENCHMARK(BM_DirtMipsRebuild)->Unit(benchmark::kMicrosecond);

void BM_DirtMipsUnderStroke(benchmark::State& state) {
    DirtTexture dirt;
    int i = 0;
    for (auto _ : state) {
        dirt.stroke(i++);
        // The region describes only the latest stroke, so the chain has to be updated after each
        // one; a skipped stroke would leave its texels stale in the smaller levels.
        benchmark::DoNotOptimize(dirt.chain.update(dirt.texture, dirt.region).data());
    }
}
BENCHMARK(BM_DirtMipsUnderStroke)->Unit(benchmark::kMicrosecond);

}  // namespace
