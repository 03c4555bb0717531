#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class PhysicsWorld;
}

namespace app {

// Where a walking body fits, on a square grid over the ground, and the ways through it: the
// scripted player plans its walks on it so that it goes round benches and vans instead of
// sliding along them. Made once the level is set up (objects no longer move then).
class WalkGrid {
  public:
    struct Body {
        float radius = 0.35f;
        float height = 1.8f;
        float stepOffset = 0.3f;
        std::uint32_t layers = 0;
    };

    static constexpr float kCell = 0.25f;

    // Covers [-halfSize, halfSize] around the origin in x and z.
    WalkGrid(engine::PhysicsWorld& physics, const Body& body, float halfSize = 14.0f);

    bool free(const engine::Vec3& at) const;
    // The free place nearest to `at` (itself when free), within `searchRadius` metres.
    std::optional<engine::Vec3> nearestFree(const engine::Vec3& at,
                                            float searchRadius = 3.0f) const;
    // Waypoints from `from` to `to` (its last is `to`), straightened where the way is free;
    // empty when there is no way.
    std::vector<engine::Vec3> path(const engine::Vec3& from, const engine::Vec3& to) const;

  private:
    int index(int x, int z) const { return z * side_ + x; }
    bool cellOf(const engine::Vec3& at, int& x, int& z) const;
    engine::Vec3 centre(int x, int z) const;
    bool freeCell(int x, int z) const;
    // Every cell on the straight line between two points is free.
    bool clearLine(const engine::Vec3& a, const engine::Vec3& b) const;

    float half_;
    int side_;
    std::vector<bool> blocked_;
};

}  // namespace app
