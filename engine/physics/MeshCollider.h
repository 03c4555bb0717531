#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {

// The triangles of a mesh, both sides solid to rays. Ray hits report the triangle and the
// texture coordinate under the hit. With no mesh set when it becomes live it takes the mesh
// of the MeshFilter on the same object. Scene files describe the mesh as MeshCodec.h says.
class MeshCollider : public Collider {
    KORVANE_COMPONENT(MeshCollider)

    std::shared_ptr<const Mesh> sharedMesh;

    static void describe(ComponentTypeBuilder<MeshCollider>& t);
    ColliderGeometry geometry() const override;

  protected:
    void onEnable() override;
};

}  // namespace engine
