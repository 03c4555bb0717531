#include "engine/physics/MeshShapeCache.h"

namespace engine {

std::shared_ptr<MeshShape> MeshShapeCache::get(const std::shared_ptr<const Mesh>& mesh,
                                               std::string& problem) {
    problem.clear();
    if (!mesh) {
        problem = "no mesh";
        return nullptr;
    }
    // A live shape holds its mesh, so a live entry can never stand for another mesh that
    // happens to reuse a freed address.
    auto it = shapes_.find(mesh.get());
    if (it != shapes_.end()) {
        if (auto shape = it->second.lock())
            return shape;
    }
    std::shared_ptr<MeshShape> shape = MeshShape::build(mesh, problem);
    if (!shape)
        return nullptr;
    forgetUnused();
    shapes_[mesh.get()] = shape;
    return shape;
}

std::size_t MeshShapeCache::size() const {
    std::size_t alive = 0;
    for (const auto& [mesh, shape] : shapes_) {
        if (!shape.expired())
            ++alive;
    }
    return alive;
}

void MeshShapeCache::forgetUnused() {
    for (auto it = shapes_.begin(); it != shapes_.end();) {
        if (it->second.expired())
            it = shapes_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
