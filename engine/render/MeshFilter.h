#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// The mesh an object shows (and a mesh collider collides with). Scene files write it as a
// mesh description (see MeshCodec.h): "mesh": {"primitive": "box", "size": [2, 1, 4]}.
class MeshFilter : public Component {
    KORVANE_COMPONENT(MeshFilter)

    static void describe(ComponentTypeBuilder<MeshFilter>& t);

    std::shared_ptr<const Mesh> mesh;
};

}  // namespace engine
