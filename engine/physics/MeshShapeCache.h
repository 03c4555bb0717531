#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/physics/MeshShape.h"

namespace engine {

// One MeshShape per mesh, shared while any collider uses it: building a triangle tree costs
// far more than scaling one.
class MeshShapeCache {
  public:
    // The shape for this mesh, built on first use; null (and `problem` set) when the mesh
    // cannot collide.
    std::shared_ptr<MeshShape> get(const std::shared_ptr<const Mesh>& mesh, std::string& problem);
    // Shapes that are still alive.
    std::size_t size() const;

  private:
    void forgetUnused();

    std::map<const Mesh*, std::weak_ptr<MeshShape>> shapes_;
};

}  // namespace engine
