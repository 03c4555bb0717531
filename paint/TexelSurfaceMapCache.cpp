#include "paint/TexelSurfaceMapCache.h"

#include <iterator>

namespace paint {

std::shared_ptr<const TexelSurfaceMap> TexelSurfaceMapCache::get(
    const std::shared_ptr<const engine::Mesh>& mesh, int width, int height) {
    if (!mesh) {
        if (!emptyMap_)
            emptyMap_ = TexelSurfaceMap::build(engine::Mesh{}, 1, 1);
        return emptyMap_;
    }
    const Key key{mesh.get(), width, height};
    if (auto it = entries_.find(key); it != entries_.end()) {
        const Entry& e = it->second;
        // The same address may belong to a newer mesh once the old one is gone; the weak
        // handle tells them apart.
        const bool sameMesh =
            !e.mesh.owner_before(mesh) && !mesh.owner_before(e.mesh) && !e.mesh.expired();
        if (sameMesh && e.vertexCount == mesh->vertexCount() &&
            e.indexCount == mesh->indices.size())
            return e.map;
        entries_.erase(it);
    }
    trim();
    Entry entry{mesh, mesh->vertexCount(), mesh->indices.size(),
                TexelSurfaceMap::build(*mesh, width, height)};
    auto map = entry.map;
    entries_.emplace(key, std::move(entry));
    return map;
}

void TexelSurfaceMapCache::forget(const engine::Mesh* mesh) {
    std::erase_if(entries_, [mesh](const auto& item) { return item.first.mesh == mesh; });
}

void TexelSurfaceMapCache::trim() {
    std::erase_if(entries_, [](const auto& item) { return item.second.mesh.expired(); });
}

}  // namespace paint
