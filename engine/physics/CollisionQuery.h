#pragma once

#include <cstdint>
#include <optional>

#include "engine/physics/RaycastHit.h"

namespace engine {

// Ray queries against the colliders of the world. The physics world implements it; moving
// things that need to know what they hit (particles, aim rays) depend only on this.
class CollisionQuery {
  public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    virtual ~CollisionQuery() = default;
    // Nearest hit along direction (normalised inside) within maxDistance, against colliders
    // on layers in layerMask (bit n = layer n).
    virtual std::optional<RaycastHit> raycast(
        const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t layerMask,
        QueryTriggers triggers = QueryTriggers::UseGlobal) = 0;
};

}  // namespace engine
