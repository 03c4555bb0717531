// Cost of counting the dirt left on a 256 x 256 mask: one counter readback (shrink by three
// halvings to 32 x 32, then count the texels whose alpha is at least 128) against counting
// every texel of the mask at full resolution. BM_CounterReadback also reports the ratio of
// the two, measured in the same run ("x_full_count": how many full-resolution counts one
// readback costs), and how often its buffers grew after the first readback (should be 0).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/render/Texture.h"
#include "paint/TextureReader.h"

namespace {

constexpr int kMaskSide = 256;
constexpr int kCounterSteps = 3;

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

// Seconds per call of `work`, over `repeats` calls.
template <class Work>
double secondsPerCall(int repeats, Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i)
        work();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / repeats;
}

void BM_CounterReadback(benchmark::State& state) {
    const auto mask = halfWashedMask();
    paint::TextureReader reader;
    int dirty = 0;
    reader.subscribe(
        [&dirty](std::span<const std::uint8_t> rgba, int, int) { dirty = countDirty(rgba); });
    reader.request(mask, kCounterSteps, false);  // the first readback sizes the buffers
    const int allocationsAfterFirst = reader.bufferAllocations();

    for (auto _ : state) {
        reader.request(mask, kCounterSteps, false);
        benchmark::DoNotOptimize(dirty);
    }

    const int growths = reader.bufferAllocations() - allocationsAfterFirst;
    constexpr int kRepeats = 200;
    const double readback = secondsPerCall(kRepeats, [&] {
        reader.request(mask, kCounterSteps, false);
        benchmark::DoNotOptimize(dirty);
    });
    const double fullCount = secondsPerCall(kRepeats, [&] {
        int full = countDirty(mask->data());
        benchmark::DoNotOptimize(full);
    });
    state.counters["dirty_estimate"] = dirty * reader.sizeRatio();
    state.counters["dirty_exact"] = countDirty(mask->data());
    state.counters["buffer_growths"] = growths;
    state.counters["x_full_count"] = fullCount > 0 ? readback / fullCount : 0.0;
    state.SetItemsProcessed(state.iterations() * kMaskSide * kMaskSide);
}
BENCHMARK(BM_CounterReadback);

// The same readback through the worker pool: request, wait for the worker, deliver.
void BM_CounterReadbackAsync(benchmark::State& state) {
    const auto mask = halfWashedMask();
    paint::TextureReader reader;
    int dirty = 0;
    reader.subscribe(
        [&dirty](std::span<const std::uint8_t> rgba, int, int) { dirty = countDirty(rgba); });
    auto roundTrip = [&] {
        reader.request(mask, kCounterSteps, true);
        reader.waitForPendingForTesting();
        reader.update();
    };
    roundTrip();
    const int allocationsAfterFirst = reader.bufferAllocations();
    for (auto _ : state) {
        roundTrip();
        benchmark::DoNotOptimize(dirty);
    }
    state.counters["buffer_growths"] = reader.bufferAllocations() - allocationsAfterFirst;
    state.SetItemsProcessed(state.iterations() * kMaskSide * kMaskSide);
}
BENCHMARK(BM_CounterReadbackAsync)->UseRealTime();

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
