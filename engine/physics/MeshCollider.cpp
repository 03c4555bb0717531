/*
 * Describes a mesh collider to the physics code and, when no mesh was set, borrows the one its
 * object renders with.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/render/MeshCodec.h"
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshCollider::describe(ComponentTypeBuilder<MeshCollider>& t) {
    describeBase(t);
    t.field("sharedMesh", &MeshCollider::sharedMesh);
}

ColliderGeometry MeshCollider::geometry() const {
    ColliderGeometry g;
    if (sharedMesh) {
        g.kind = ColliderGeometry::Kind::Mesh;
        g.mesh = sharedMesh;
    }
    return g;
}

void MeshCollider::onEnable() {
    if (!sharedMesh) {
        if (const auto* filter = getComponent<MeshFilter>())
            sharedMesh = filter->mesh;
    }
    // Comes last, so that whatever the base call reads through geometry() already includes the
    // borrowed mesh.
    Collider::onEnable();
}

}  // namespace engine
