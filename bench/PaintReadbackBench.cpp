// Cost of counting the dirt left on a 256 x 256 mask. BM_CounterReadback is what a dirt counter
// does in a painted frame: one sphere-sized stroke rewrites a 12 x 12 patch of the mask, then a
// readback shrunk by three halvings (to 32 x 32) re-shrinks the blocks under the stroke, and the
// counter updates its count of texels whose alpha is at least 128 from the shrunk texels that
// changed. It is measured against counting every texel of the mask at full resolution
// (BM_FullResolutionCount), in the same run: "x_cheaper_than_full_count" says how many counter
// readbacks, stroke included, cost one full-resolution count. "buffer_growths" counts the
// buffers that grew after the first readback (should be 0).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/render/Texture.h"
#include "paint/ReadbackTally.h"
#include "paint/TextureReader.h"
#include "tests/paint/TextureReaderTestAccess.h"

namespace {

constexpr int kMaskSide = 256;
constexpr int kCounterSteps = 3;
constexpr int kStrokeSide = 12;
constexpr float kThreshold = 0.5f * 255.0f;  // the counter's default

// A mask half washed: clean stripes across a dirty base, with a soft edge.
std::shared_ptr<engine::Texture> halfWashedMask() {
    auto mask = std::make_shared<engine::Texture>(kMaskSide, kMaskSide);
    for (int y = 0; y < kMaskSide; ++y) {
        for (int x = 0; x < kMaskSide; ++x) {
            std::uint8_t* t = mask->texel(x, y);
            t[0] = t[1] = t[2] = 255;
            const int band = (x + y / 2) % 64;
            t[3] = static_cast<std::uint8_t>(band < 28 ? 0 : band < 36 ? (band - 28) * 32 : 255);
        }
    }
    return mask;
}

int countDirty(std::span<const std::uint8_t> rgba) {
    int dirty = 0;
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        dirty += rgba[i] >= 128 ? 1 : 0;
    return dirty;
}

// The n-th stroke: washes (or, every other pass over the mask, re-dirties) a 12 x 12 patch,
// walking over the mask so the patches fall across block edges, and marks it, as the sphere
// painter does.
void stroke(engine::Texture& mask, std::int64_t n, int side = kStrokeSide) {
    const int span = kMaskSide - side;
    const int x0 = static_cast<int>((n * 37) % span);
    const int y0 = static_cast<int>((n * 53) % span);
    const auto alpha = static_cast<std::uint8_t>((n / 64) % 2 == 0 ? 0 : 255);
    for (int y = y0; y < y0 + side; ++y) {
        for (int x = x0; x < x0 + side; ++x)
            mask.texel(x, y)[3] = alpha;
    }
    mask.markChanged(x0, y0, x0 + side, y0 + side);
}

// Seconds per call of `work`, over `repeats` calls.
template <class Work>
double secondsPerCall(int repeats, Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i)
        work();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / repeats;
}

// A reader with the counter's tally subscribed, as P3dChannelCounter_Optimized sets them up.
struct Counter {
    Counter() {
        tally.setThreshold(kThreshold);
        reader.subscribe([this](std::span<const std::uint8_t> rgba, int width, int) {
            tally.takeChanged(rgba, width, reader.changedArea());
        });
    }
    int dirtyTexels() const { return tally.count() * reader.sizeRatio(); }

    paint::TextureReader reader;
    paint::ReadbackTally tally;
};

void BM_CounterReadback(benchmark::State& state) {
    const auto mask = halfWashedMask();
    Counter counter;
    counter.reader.request(mask, kCounterSteps, false);  // the first readback sizes the buffers
    const int allocationsAfterFirst = counter.reader.bufferAllocations();

    std::int64_t n = 0;
    auto paintAndCount = [&] {
        stroke(*mask, n++);
        counter.reader.request(mask, kCounterSteps, false);
        int dirty = counter.dirtyTexels();
        benchmark::DoNotOptimize(dirty);
    };
    for (auto _ : state)
        paintAndCount();

    const int growths = counter.reader.bufferAllocations() - allocationsAfterFirst;
    constexpr int kRepeats = 20000;
    // The stroke stands in for the sphere painter, whose cost BM_SpherePaint measures; only
    // the readback and the count it feeds are compared with the full count.
    const double strokeOnly = secondsPerCall(kRepeats, [&] { stroke(*mask, n++); });
    const double readback = secondsPerCall(kRepeats, paintAndCount) - strokeOnly;
    const double fullCount = secondsPerCall(kRepeats / 20, [&] {
        int full = countDirty(mask->data());
        benchmark::DoNotOptimize(full);
    });
    // The incremental count must agree with a fresh count of a full readback.
    Counter fresh;
    fresh.reader.request(mask, kCounterSteps, false);
    state.counters["dirty_estimate"] = counter.dirtyTexels();
    state.counters["dirty_from_scratch"] = fresh.dirtyTexels();
    state.counters["dirty_exact"] = countDirty(mask->data());
    state.counters["buffer_growths"] = growths;
    state.counters["stroke_ns"] = strokeOnly * 1e9;
    state.counters["readback_ns"] = readback * 1e9;
    state.counters["x_cheaper_than_full_count"] = readback > 0 ? fullCount / readback : 0.0;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CounterReadback);

// A readback that shrinks the whole mask (the first one, or one after the whole mask changed)
// and counts all of it: what every counter readback cost before readbacks became incremental.
void BM_CounterReadbackWholeMask(benchmark::State& state) {
    const auto mask = halfWashedMask();
    Counter counter;
    counter.reader.request(mask, kCounterSteps, false);
    for (auto _ : state) {
        mask->markAllChanged();
        counter.reader.request(mask, kCounterSteps, false);
        int dirty = counter.dirtyTexels();
        benchmark::DoNotOptimize(dirty);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CounterReadbackWholeMask);

// A readback after paint that changed no texel (spray on a spot already washed, which still
// marks the texture painted): nothing is re-shrunk and the count stands. This is what the
// counter spends on such frames, to set against BM_CounterReadback.
void BM_CounterReadbackNothingChanged(benchmark::State& state) {
    const auto mask = halfWashedMask();
    Counter counter;
    counter.reader.request(mask, kCounterSteps, false);
    for (auto _ : state) {
        counter.reader.request(mask, kCounterSteps, false);
        int dirty = counter.dirtyTexels();
        benchmark::DoNotOptimize(dirty);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CounterReadbackNothingChanged);

// The stroke and an asynchronous readback carried to its delivery: request, wait for the
// worker if it went there, deliver. A small stroke's blocks are re-shrunk at the request, on
// the calling thread; BM_CounterReadbackAsyncOnWorker sends the same readbacks to the worker
// pool, as every one once went. Both measure the CPU time of the whole process (the workers
// too) and the wall-clock time, per stroke and readback; the first argument is the stroke's
// side in texels.
void counterReadbackAsync(benchmark::State& state, bool onWorker) {
    const auto mask = halfWashedMask();
    Counter counter;
    if (onWorker)
        paint::TextureReaderTestAccess::setInlineBlockTexels(counter.reader, 0);
    const int side = static_cast<int>(state.range(0));
    auto roundTrip = [&] {
        counter.reader.request(mask, kCounterSteps, true);
        counter.reader.waitForPending();
        counter.reader.update();
    };
    roundTrip();
    const int allocationsAfterFirst = counter.reader.bufferAllocations();
    std::int64_t n = 0;
    const int workerBefore = counter.reader.workerReadbacks();
    for (auto _ : state) {
        stroke(*mask, n++, side);
        roundTrip();
        int dirty = counter.dirtyTexels();
        benchmark::DoNotOptimize(dirty);
    }
    state.counters["buffer_growths"] = counter.reader.bufferAllocations() - allocationsAfterFirst;
    state.counters["on_worker"] =
        static_cast<double>(counter.reader.workerReadbacks() - workerBefore) /
        static_cast<double>(std::max<std::int64_t>(n, 1));
    state.SetItemsProcessed(state.iterations());
}

void BM_CounterReadbackAsync(benchmark::State& state) {
    counterReadbackAsync(state, false);
}
BENCHMARK(BM_CounterReadbackAsync)
    ->Arg(kStrokeSide)
    ->Arg(40)
    ->Arg(64)
    ->Arg(128)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_CounterReadbackAsyncOnWorker(benchmark::State& state) {
    counterReadbackAsync(state, true);
}
BENCHMARK(BM_CounterReadbackAsyncOnWorker)
    ->Arg(kStrokeSide)
    ->Arg(40)
    ->Arg(64)
    ->Arg(128)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_FullResolutionCount(benchmark::State& state) {
    const auto mask = halfWashedMask();
    for (auto _ : state) {
        int dirty = countDirty(mask->data());
        benchmark::DoNotOptimize(dirty);
    }
    state.SetItemsProcessed(state.iterations() * kMaskSide * kMaskSide);
}
BENCHMARK(BM_FullResolutionCount);

}  // namespace
