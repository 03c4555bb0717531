#pragma once

#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

// The shape of a walking capsule and the rules it moves by. The capsule stands on its feet:
// the feet point is the bottom of the lower cap, and the capsule rises `height` metres above
// it (caps included).
struct MoverSettings {
    float radius = 0.35f;
    float height = 1.8f;
    // Tallest ledge the capsule climbs without jumping, and how far below its feet it still
    // finds the ground while walking (so it follows stairs and slopes down).
    float stepOffset = 0.3f;
    // Steepest ground, in degrees from level, that counts as floor.
    float slopeLimitDegrees = 45.0f;
    // Gap kept between the capsule and every surface, so that sweeps never start touching.
    float skinWidth = 0.02f;
    // Layers the capsule collides with.
    std::uint32_t layerMask = 0;

    // Centres of the two cap spheres for a capsule standing at `feet` (the same point when
    // the capsule is no taller than it is wide).
    Vec3 bottomCenter(const Vec3& feet) const { return feet + Vec3{0.0f, radius, 0.0f}; }
    Vec3 topCenter(const Vec3& feet) const {
        const float rise = height > 2.0f * radius ? height - radius : radius;
        return feet + Vec3{0.0f, rise, 0.0f};
    }
    // Whether a surface with this normal is floor rather than wall.
    bool isWalkable(const Vec3& normal) const;
    // The same values made safe to move with: a positive radius, a height of at least the
    // diameter, a step no taller than the capsule, a slope limit within 0..90 degrees.
    MoverSettings sanitized() const;
};

}  // namespace engine
