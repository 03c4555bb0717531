#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// The mesh an object shows (and a mesh collider collides with).
class MeshFilter : public Component {
    KORVANE_COMPONENT(MeshFilter)

    std::shared_ptr<const Mesh> mesh;
};

}  // namespace engine
