// Cost of the runtime itself: one frame with many live components, and one frame in which
// many routines wait and resume.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/BenchRuntime.h"
#include "engine/core/Component.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/routine/Waits.h"

namespace {

using namespace engine;
using bench::BenchRuntime;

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
