#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Math.h"

namespace paint {
class TexelSurfaceMap;
}

namespace app {

// Where the scripted player aims next: of an object's surface points whose texel is still
// dirty (alpha at or above kDirtyAlpha, as the counter sees it), the one nearest a point in
// world space, leaving out the points within a radius of the spots it has given up on. Ties go
// to the point the map lists first, so every way of searching gives the same answer.
//
// nearest() walks the map's grid outward from the query point and stops once no cell left can
// hold a nearer point, so it reads only the dirt around the answer; nearestByEveryPoint() looks
// at every point, the plain reference the walk must agree with.
class DirtFinder {
  public:
    static constexpr std::uint8_t kDirtyAlpha = 128;

    struct Query {
        const paint::TexelSurfaceMap* map = nullptr;
        // The object's mask, RGBA, as many texels as the map's width times height.
        const std::vector<std::uint8_t>* texels = nullptr;
        engine::Mat4 localToWorld{1.0f};
        engine::Vec3 near{0.0f};
        std::vector<engine::Vec3> avoided;
        float avoidRadius = 0.0f;
    };
    // What a search looked at: surface points whose texel it read, and of those the dirty
    // ones it measured in world space.
    struct Effort {
        std::size_t pointsRead = 0;
        std::size_t pointsMeasured = 0;
    };

    static std::optional<engine::Vec3> nearest(const Query& query, Effort* effort = nullptr);
    static std::optional<engine::Vec3> nearestByEveryPoint(const Query& query,
                                                           Effort* effort = nullptr);
};

}  // namespace app
