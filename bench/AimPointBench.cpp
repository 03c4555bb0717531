// Cost of one choice of the scripted player's aim point on a 1 m box with a 256 x 256 mask,
// half of it washed in patches: the walk over the texel surface map's grid outward from the
// query point (what the player does every few frames) against the pass over every surface
// point it replaced. The queries are where the player asks from: seven in eight from a point on
// the box (its last aim point), one in eight from the jet, a couple of metres off the box.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "app/play/DirtFinder.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"
#include "paint/TexelSurfaceMap.h"

namespace app {
namespace {

using engine::Vec3;

constexpr int kMaskSide = 256;

class AimPointBenchScene {
  public:
    AimPointBenchScene()
        : map_(paint::TexelSurfaceMap::build(engine::MeshPrimitives::box(), kMaskSide, kMaskSide)),
          texels_(static_cast<std::size_t>(kMaskSide * kMaskSide) * 4, 255) {
        // Washed patches of 24 texels square over half the mask.
        std::mt19937 rng(11);
        std::bernoulli_distribution washed(0.5);
        for (int py = 0; py < kMaskSide; py += 24)
            for (int px = 0; px < kMaskSide; px += 24)
                if (washed(rng))
                    for (int y = py; y < std::min(kMaskSide, py + 24); ++y)
                        for (int x = px; x < std::min(kMaskSide, px + 24); ++x)
                            texels_[static_cast<std::size_t>(y * kMaskSide + x) * 4 + 3] = 0;
        query_.map = map_.get();
        query_.texels = &texels_;
        query_.localToWorld = glm::translate(engine::Mat4{1.0f}, Vec3{2.0f, 0.5f, -3.0f}) *
                              glm::rotate(engine::Mat4{1.0f}, 0.6f, Vec3{0, 1, 0});
        query_.avoidRadius = 0.35f;
    }

    template <class Choose>
    void run(benchmark::State& state, Choose&& choose) {
        std::mt19937 rng(5);
        std::uniform_int_distribution<std::size_t> anyPoint(0, map_->pointCount() - 1);
        std::int64_t i = 0;
        for (auto _ : state) {
            const bool fromJet = i % 8 == 0;
            const Vec3 local =
                fromJet ? Vec3{0.1f, 0.3f, 2.5f} : map_->points()[anyPoint(rng)].point;
            query_.near = Vec3(query_.localToWorld * engine::Vec4(local, 1.0f));
            benchmark::DoNotOptimize(choose(query_));
            ++i;
        }
    }

  private:
    std::shared_ptr<const paint::TexelSurfaceMap> map_;
    std::vector<std::uint8_t> texels_;
    DirtFinder::Query query_;
};

void BM_AimPointChoice(benchmark::State& state) {
    AimPointBenchScene scene;
    scene.run(state, [](const DirtFinder::Query& q) { return DirtFinder::nearest(q); });
}
BENCHMARK(BM_AimPointChoice)->Unit(benchmark::kMicrosecond);

void BM_AimPointChoiceBruteForce(benchmark::State& state) {
    AimPointBenchScene scene;
    scene.run(state, [](const DirtFinder::Query& q) { return DirtFinder::nearestByEveryPoint(q); });
}
BENCHMARK(BM_AimPointChoiceBruteForce)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace app
