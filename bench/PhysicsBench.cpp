// Cost of a ray cast: one 250 m ray through a scene of 200 colliders, the kind of query the
// washer's spray and the player's aim make many times a frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchRuntime.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"

namespace {

using namespace engine;

// A flat grid of cells × cells squares, `side` metres across, with texture coordinates.
std::shared_ptr<Mesh> makeGrid(int cells, float side) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Grid";
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            const Vec2 uv{float(x) / float(cells), float(z) / float(cells)};
            mesh->positions.push_back(Vec3{(uv.x - 0.5f) * side, 0.0f, (uv.y - 0.5f) * side});
            mesh->normals.push_back(Vec3{0, 1, 0});
            mesh->uvs.push_back(uv);
        }
    }
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (std::uint32_t z = 0; z < std::uint32_t(cells); ++z) {
        for (std::uint32_t x = 0; x < std::uint32_t(cells); ++x) {
            const std::uint32_t a = z * row + x;
            mesh->indices.insert(mesh->indices.end(),
                                 {a, a + row + 1, a + 1, a, a + row, a + row + 1});
        }
    }
    return mesh;
}

// 200 colliders over a 100 m square: boxes and spheres standing about, and a few large
// ground meshes, some tilted so rays meet them at an angle.
void buildScene(Runtime& runtime) {
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<float> across(-50.0f, 50.0f);
    std::uniform_real_distribution<float> height(0.0f, 6.0f);
    std::uniform_real_distribution<float> extent(0.3f, 3.0f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    Scene& scene = runtime.activeScene();
    const auto grid = makeGrid(16, 20.0f);
    for (int i = 0; i < 200; ++i) {
        SceneObject& o = scene.createObject("collider " + std::to_string(i));
        o.transform().setPosition({across(random), height(random), across(random)});
        o.transform().setEulerAngles({0.0f, angle(random), 0.0f});
        if (i % 25 == 0) {
            o.transform().setEulerAngles({angle(random) * 0.05f, angle(random), 0.0f});
            o.addComponent<MeshCollider>()->sharedMesh = grid;
        } else if (i % 3 == 0) {
            o.addComponent<SphereCollider>()->radius = extent(random) * 0.5f;
        } else {
            o.addComponent<BoxCollider>()->size = {extent(random), extent(random), extent(random)};
        }
    }
    PhysicsWorld::of(runtime).syncTransforms();
}

void BM_RayCast200(benchmark::State& state) {
    bench::BenchRuntime rt("physics-bench");
    buildScene(*rt);
    PhysicsWorld& world = PhysicsWorld::of(*rt);

    // Rays from the scene's edge, across it in many directions, slightly downward.
    std::mt19937 random(7u);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    struct Ray {
        Vec3 origin;
        Vec3 direction;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < 256; ++i) {
        const Vec3 origin{unit(random) * 60.0f, 3.0f + unit(random) * 2.0f, -60.0f};
        const Vec3 target{unit(random) * 50.0f, 0.0f, 50.0f};
        rays.push_back({origin, glm::normalize(target - origin)});
    }

    std::size_t next = 0;
    std::int64_t hits = 0;
    for (auto _ : state) {
        const Ray& ray = rays[next];
        next = (next + 1) % rays.size();
        auto hit = world.raycast(ray.origin, ray.direction, 250.0f, CollisionQuery::kAllLayers);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit share"] =
        benchmark::Counter(double(hits) / double(std::max<std::int64_t>(1, state.iterations())));
}
BENCHMARK(BM_RayCast200);

}  // namespace
