// Cost of one sphere paint into a dirt mask on a 1 m box: through the texel surface map's
// spatial index (what the game does per water hit) against a pass over every mapped texel, and
// the one-off cost of building a box's map. BM_SpherePaint is the water emitter's brush
// (content/templates/WaterEmitter.json: radius 0.16 m, opacity 1, hardness 0.7) on the game's
// 256 x 256 mask (content/templates/Washable.json), BM_SpherePaintFourLanes the same without the
// eight-lane path; BM_SpherePaintRadius004 a small 0.04 m
// brush (opacity 0.5, hardness 0.5). BM_SpherePaintSweep/<side>/<radius in mm> runs the
// game's brush over masks of 128, 256 and 512 texels a side and radii from 0.04 to 0.32 m,
// each beside its brute-force pass, so "texels/paint" and the ratio of the times show how the
// cost follows the painted area.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/BenchRuntime.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "paint/PaintTexture.h"
#include "paint/Paintable.h"
#include "paint/SpherePainter.h"
#include "paint/TexelSurfaceMap.h"
#include "paint/TexelSurfaceMapCache.h"

namespace paint {
namespace {

using engine::Vec3;

constexpr int kGameMaskSide = 256;

struct Brush {
    float radius;
    float opacity;
    float hardness;
};
constexpr Brush kGameBrush{0.16f, 1.0f, 0.7f};
constexpr Brush kSmallBrush{0.04f, 0.5f, 0.5f};

// A runtime with one washable box (a live mask of side x side texels) and a painter, in a
// temporary folder.
class PaintBenchScene {
  public:
    PaintBenchScene(const Brush& brush, int side) : side(side) {
        box = &runtime_->activeScene().createObject("Box");
        box->addComponent<engine::MeshRenderer>();
        mesh = std::make_shared<engine::Mesh>(engine::MeshPrimitives::box());
        box->addComponent<engine::MeshFilter>()->mesh = mesh;
        mask = box->addComponent<PaintTexture>();
        mask->width = side;
        mask->height = side;
        box->addComponent<Paintable>()->activate();

        painter = runtime_->activeScene().createObject("Nozzle").addComponent<SpherePainter>();
        painter->radius = brush.radius;
        painter->opacity = brush.opacity;
        painter->hardness = brush.hardness;
        map = runtime_->system<TexelSurfaceMapCache>().get(mesh, side, side);
    }

    // Spots on the +Z face, a grid of 8 x 8, so the paints walk over the face.
    static Vec3 spot(std::int64_t i) {
        const auto k = static_cast<float>(i % 64);
        return Vec3{-0.35f + 0.1f * std::fmod(k, 8.0f), -0.35f + 0.1f * std::floor(k / 8.0f), 0.5f};
    }
    // Erasing and restoring in turn keeps every paint doing the same amount of work.
    void setModeFor(std::int64_t i) {
        painter->mode = (i / 64) % 2 == 0 ? PaintMode::Erase : PaintMode::Restore;
    }

    int side;
    engine::SceneObject* box = nullptr;
    std::shared_ptr<engine::Mesh> mesh;
    PaintTexture* mask = nullptr;
    SpherePainter* painter = nullptr;
    std::shared_ptr<const TexelSurfaceMap> map;

  private:
    engine::bench::BenchRuntime runtime_{"paint-bench"};
};

// The same paint as SpherePainter::paintAt, visiting every mapped texel instead of the cells
// near the sphere.
int paintBruteForce(const PaintBenchScene& scene, const Vec3& worldPoint) {
    const SpherePainter& p = *scene.painter;
    engine::Texture& texture = *scene.mask->current();
    const Vec3 centre = scene.box->transform().inverseTransformPoint(worldPoint);
    const Vec3 scale = glm::abs(scene.box->transform().lossyScale());
    std::vector<std::uint8_t>& rgba = texture.data();
    int changed = 0;
    const int side = scene.side;
    int x0 = side, y0 = side, x1 = -1, y1 = -1;
    for (const auto& e : scene.map->points()) {
        const Vec3 d = (e.point - centre) * scale;
        const float distance = std::sqrt(glm::dot(d, d));
        if (distance > p.radius)
            continue;
        const float strength = SpherePainter::strengthAt(distance, p.radius, p.hardness);
        std::uint8_t& alpha = rgba[static_cast<std::size_t>(e.texel) * 4 + 3];
        const std::uint8_t next = SpherePainter::paintedAlpha(alpha, p.opacity * strength, p.mode);
        if (next == alpha)
            continue;
        alpha = next;
        ++changed;
        const int x = static_cast<int>(e.texel % static_cast<std::uint32_t>(side));
        const int y = static_cast<int>(e.texel / static_cast<std::uint32_t>(side));
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    if (changed > 0) {
        texture.markChanged(x0, y0, x1 + 1, y1 + 1);
        scene.mask->markModified();
    }
    return changed;
}

template <class Paint>
void runPaints(benchmark::State& state, const Brush& brush, int side, Paint&& paint,
               bool wideLanes = true) {
    PaintBenchScene scene(brush, side);
    scene.painter->wideLanes = wideLanes;
    std::int64_t i = 0;
    std::int64_t changed = 0;
    for (auto _ : state) {
        scene.setModeFor(i);
        changed += paint(scene, PaintBenchScene::spot(i));
        ++i;
    }
    state.counters["texels/paint"] =
        benchmark::Counter(static_cast<double>(changed) / static_cast<double>(i));
}

int paintIndexed(const PaintBenchScene& scene, const Vec3& world) {
    return scene.painter->paintAt(*scene.box, world);
}

void BM_SpherePaint(benchmark::State& state) {
    runPaints(state, kGameBrush, kGameMaskSide, paintIndexed);
}
BENCHMARK(BM_SpherePaint)->Unit(benchmark::kMicrosecond);

// The same paints with the four-lane (SSE) path only, for the eight-lane path's gain.
void BM_SpherePaintFourLanes(benchmark::State& state) {
    runPaints(state, kGameBrush, kGameMaskSide, paintIndexed, false);
}
BENCHMARK(BM_SpherePaintFourLanes)->Unit(benchmark::kMicrosecond);

void BM_SpherePaintBruteForce(benchmark::State& state) {
    runPaints(state, kGameBrush, kGameMaskSide, paintBruteForce);
}
BENCHMARK(BM_SpherePaintBruteForce)->Unit(benchmark::kMicrosecond);

void BM_SpherePaintRadius004(benchmark::State& state) {
    runPaints(state, kSmallBrush, kGameMaskSide, paintIndexed);
}
BENCHMARK(BM_SpherePaintRadius004)->Unit(benchmark::kMicrosecond);

void BM_SpherePaintRadius004BruteForce(benchmark::State& state) {
    runPaints(state, kSmallBrush, kGameMaskSide, paintBruteForce);
}
BENCHMARK(BM_SpherePaintRadius004BruteForce)->Unit(benchmark::kMicrosecond);

// The game's brush at another mask side (first argument) and radius (second, in mm).
Brush sweptBrush(const benchmark::State& state) {
    return Brush{static_cast<float>(state.range(1)) / 1000.0f, kGameBrush.opacity,
                 kGameBrush.hardness};
}
void sweepArguments(benchmark::internal::Benchmark* b) {
    for (const int side : {128, 256, 512}) {
        for (const int radiusMm : {40, 80, 160, 320})
            b->Args({side, radiusMm});
    }
}

void BM_SpherePaintSweep(benchmark::State& state) {
    runPaints(state, sweptBrush(state), static_cast<int>(state.range(0)), paintIndexed);
}
BENCHMARK(BM_SpherePaintSweep)->Apply(sweepArguments)->Unit(benchmark::kMicrosecond);

void BM_SpherePaintSweepBruteForce(benchmark::State& state) {
    runPaints(state, sweptBrush(state), static_cast<int>(state.range(0)), paintBruteForce);
}
BENCHMARK(BM_SpherePaintSweepBruteForce)->Apply(sweepArguments)->Unit(benchmark::kMicrosecond);

void BM_TexelSurfaceMapBuildBox(benchmark::State& state) {
    const engine::Mesh box = engine::MeshPrimitives::box();
    for (auto _ : state)
        benchmark::DoNotOptimize(TexelSurfaceMap::build(box, kGameMaskSide, kGameMaskSide));
}
BENCHMARK(BM_TexelSurfaceMapBuildBox)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace paint
