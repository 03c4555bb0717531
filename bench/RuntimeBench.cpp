// Cost of the runtime itself: one frame with many live components, and one frame in which
// many routines wait and resume.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Runtime.h"
#include "engine/routine/Waits.h"
#include "engine/services/Log.h"

namespace {

using namespace engine;

// Trivial per-frame work, so the benchmark measures the runtime's dispatch.
class Ticker : public Component {
    KORVANE_COMPONENT(Ticker)
    std::uint64_t ticks = 0;

  protected:
    void onUpdate() override { ++ticks; }
    void onLateUpdate() override { ticks += 2; }
};

class Sleeper : public Component {
    KORVANE_COMPONENT(Sleeper)
    std::uint64_t wakes = 0;

    Routine sleepLoop() {
        while (true) {
            co_await NextFrame{};
            ++wakes;
        }
    }
};

// A runtime whose data folder is a temporary one, removed again afterwards.
class BenchRuntime {
  public:
    BenchRuntime()
        : folder_(std::filesystem::temp_directory_path() /
                  ("korvane-bench-" + std::to_string(::getpid()))) {
        Log::get().setConsoleOutput(false);
        RuntimeConfig config;
        config.app.dataFolder = folder_ / "data";
        config.app.cacheFolder = folder_ / "cache";
        runtime_ = std::make_unique<Runtime>(std::move(config));
    }
    ~BenchRuntime() {
        runtime_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    Runtime* operator->() { return runtime_.get(); }
    Runtime& operator*() { return *runtime_; }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<Runtime> runtime_;
};

void BM_Frame10000LiveComponents(benchmark::State& state) {
    BenchRuntime rt;
    const int count = static_cast<int>(state.range(0));
    // Spread over objects the way scenes are: a few components each.
    for (int i = 0; i < count / 4; ++i) {
        auto& o = rt->activeScene().createObject("o" + std::to_string(i));
        for (int k = 0; k < 4; ++k)
            o.addComponent<Ticker>();
    }
    HeadlessDriver driver(*rt);
    driver.runFrame();  // first-frame steps out of the way
    for (auto _ : state)
        driver.runFrame();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Frame10000LiveComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Resume10000WaitingRoutines(benchmark::State& state) {
    BenchRuntime rt;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* s = rt->activeScene().createObject("s" + std::to_string(i)).addComponent<Sleeper>();
        s->startRoutine(s->sleepLoop());
    }
    HeadlessDriver driver(*rt);
    driver.runFrame();
    for (auto _ : state)
        driver.runFrame();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Resume10000WaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
