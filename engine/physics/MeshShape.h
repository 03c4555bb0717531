#pragma once

#include <memory>
#include <string>
#include <vector>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/render/Mesh.h"

namespace engine {

// Bullet's triangle tree for one mesh, shared by every collider that uses the mesh (each
// scales it on its own). Holds copies of the vertex and index arrays, which Bullet reads in
// place for as long as the tree exists, and the mesh itself for texture coordinates.
class MeshShape {
  public:
    // Null when the mesh cannot collide (no triangles, indices out of range); `problem` says
    // why.
    static std::unique_ptr<MeshShape> build(std::shared_ptr<const Mesh> mesh, std::string& problem);

    explicit MeshShape(std::shared_ptr<const Mesh> mesh);
    ~MeshShape();
    MeshShape(const MeshShape&) = delete;
    MeshShape& operator=(const MeshShape&) = delete;

    const Mesh& mesh() const { return *mesh_; }
    btBvhTriangleMeshShape& shape() { return *shape_; }

  private:
    std::shared_ptr<const Mesh> mesh_;
    std::vector<btScalar> vertices_;
    std::vector<int> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> arrays_;
    std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

}  // namespace engine
