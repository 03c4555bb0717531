// Frame times of the game's real work: level 10 (the whole yard) played from its start to its
// level-complete screen through the real content, headless (the engine runtime and the game,
// no window, no rendering), by the scripted player (app/play), which walks, aims and sprays
// through the input path as a player would. The device reports 4 GB of memory and 60 Hz, so
// the game picks the profile it picks for such a device.
//
// Each frame's cost is the CPU time the game's thread spends in it (the player's own
// decisions between frames are left out). One benchmark iteration is the whole level; its
// reported time is the mean frame, and the counters give the frame-time percentiles in
// milliseconds: p50_ms, p99_ms and max_ms (the goal is a p99 under 0.5 ms and no frame over
// 2 ms), with "frames" timed and "game_s" played. The frame that loads the scene is not one of
// them ("load_ms"). "workers_ms_per_frame" is the CPU time the other threads (the readback
// workers) spent per frame.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "app/play/ScriptedPlayer.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Runtime.h"
#include "engine/core/ScriptedInput.h"
#include "engine/services/Log.h"
#include "tests/support/TempFolder.h"

namespace {

// The level and how long the player may take for it (game seconds, as the autoplay test).
constexpr int kLevel = 10;
constexpr double kMostGameSeconds = 600.0;

double cpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The sample at fraction p (0..1) of sorted samples, nearest rank.
double percentile(const std::vector<double>& sorted, double p) {
    const auto last = static_cast<double>(sorted.size() - 1);
    return sorted[static_cast<std::size_t>(std::min(last, p * last + 0.5))];
}

struct Playthrough {
    std::vector<double> frameSeconds;
    double otherThreadsSeconds = 0.0;
    double loadSeconds = 0.0;
    double gameSeconds = 0.0;
    bool complete = false;
    std::string failure;
};

// Plays the level as `korvane-wash --headless --level 10 --autoplay --memory-mb 4096` does.
Playthrough playLevel() {
    Playthrough run;
    engine::Log::get().setConsoleOutput(false);
    app::registerComponents();
    engine::test::TempFolder folder("gameplaybench");
    app::CommandLine line;
    line.headless = true;
    line.level = kLevel;
    line.autoplay = true;
    line.dataFolder = folder / "data";
    line.memoryMB = 4096;
    line.refreshRate = 60;

    std::unique_ptr<engine::Runtime> runtime = app::makeRuntime(line, true);
    engine::Runtime& rt = *runtime;
    auto source = std::make_unique<engine::ScriptedInput>();
    engine::ScriptedInput& input = *source;
    rt.setInputSource(std::move(source));
    std::ostringstream out;
    const std::optional<app::StartPlan> plan = app::planStart(rt, line.level, out);
    if (!plan || !plan->straightToLevel) {
        run.failure = "the level cannot be started: " + out.str();
        return run;
    }
    engine::HeadlessDriver driver(rt);
    app::startAnalyticsBeforeLevel(rt);
    if (!app::addKitBeforeLevel(rt, out)) {
        run.failure = "the kit cannot be built: " + out.str();
        return run;
    }
    driver.runFrame();
    rt.loadScene(plan->firstScene);
    app::ScriptedPlayer player(rt, input, out, true);

    // The scene loads at the start of the next frame: that frame is the load, timed apart.
    player.beforeFrame();
    const double loadStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    driver.runFrame();
    run.loadSeconds = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - loadStart;
    player.afterFrame();

    const long long mostFrames = static_cast<long long>(kMostGameSeconds * 60.0 * 2.0);
    run.frameSeconds.reserve(static_cast<std::size_t>(mostFrames));
    const double processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double threadStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    while (!player.finished() && rt.time().time() < kMostGameSeconds &&
           static_cast<long long>(run.frameSeconds.size()) < mostFrames) {
        player.beforeFrame();
        const double start = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        driver.runFrame();
        run.frameSeconds.push_back(cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start);
        player.afterFrame();
    }
    // What the other threads (the readback workers) spent meanwhile.
    run.otherThreadsSeconds = (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) -
                              (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart);
    run.gameSeconds = rt.time().time();
    run.complete = player.finished();
    if (!run.complete)
        run.failure = "the scripted player did not finish level 10";
    rt.shutdown();
    return run;
}

void BM_GameplayFrame(benchmark::State& state) {
    Playthrough run;
    for (auto _ : state) {
        run = playLevel();
        if (run.frameSeconds.empty()) {
            state.SkipWithError(run.failure.c_str());
            return;
        }
        double sum = 0.0;
        for (const double s : run.frameSeconds)
            sum += s;
        state.SetIterationTime(sum / static_cast<double>(run.frameSeconds.size()));
    }
    if (!run.complete) {
        state.SkipWithError(run.failure.c_str());
        return;
    }
    std::vector<double> sorted = run.frameSeconds;
    std::sort(sorted.begin(), sorted.end());
    const auto frames = static_cast<double>(sorted.size());
    state.counters["frames"] = frames;
    state.counters["game_s"] = run.gameSeconds;
    state.counters["p50_ms"] = percentile(sorted, 0.50) * 1e3;
    state.counters["p99_ms"] = percentile(sorted, 0.99) * 1e3;
    state.counters["max_ms"] = sorted.back() * 1e3;
    state.counters["workers_ms_per_frame"] = std::max(run.otherThreadsSeconds, 0.0) / frames * 1e3;
    state.counters["load_ms"] = run.loadSeconds * 1e3;
}
BENCHMARK(BM_GameplayFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
