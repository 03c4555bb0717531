#pragma once

#include <memory>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

// One piece of a composite mesh: a mesh placed by its own local position, rotation and scale.
struct MeshPart {
    std::shared_ptr<const Mesh> mesh;
    Vec3 position{0.0f};
    Quat rotation{kIdentityRotation};
    Vec3 scale{1.0f};
};

}  // namespace engine
