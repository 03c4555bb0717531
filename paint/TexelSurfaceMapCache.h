#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/core/RuntimeSystem.h"
#include "engine/render/Mesh.h"
#include "paint/TexelSurfaceMap.h"

namespace engine {
class Runtime;
}

namespace paint {

// The texel surface maps in use, one per (mesh, texture width, texture height). Owned by the
// runtime (runtime.system<TexelSurfaceMapCache>()), so every painter of a run shares the maps
// and they go with the runtime; it can also stand alone.
//
// The cache holds a mesh only weakly: once the last owner of a mesh lets go, its maps are
// dropped at the end of that frame (and at the next miss). Meshes are shared as immutable
// assets; a mesh whose vertex or index count changes is mapped anew, other in-place edits
// need forget(). Main thread only, like the components that use it.
class TexelSurfaceMapCache : public engine::RuntimeSystem {
  public:
    static constexpr engine::SystemSlot kSlot = engine::SystemSlot::TexelSurfaceMaps;
    TexelSurfaceMapCache() = default;
    explicit TexelSurfaceMapCache(engine::Runtime&) {}

    // The map of this mesh at this texture size, built on first request. Null mesh: an empty
    // map.
    std::shared_ptr<const TexelSurfaceMap> get(const std::shared_ptr<const engine::Mesh>& mesh,
                                               int width, int height);
    // Drops the maps of one mesh, so the next request rebuilds them.
    void forget(const engine::Mesh* mesh);
    // Drops the maps of meshes that no longer exist.
    void trim();
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

    void endOfFrame(engine::Runtime&) override { trim(); }

  private:
    struct Key {
        const engine::Mesh* mesh;
        int width;
        int height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            std::size_t h = std::hash<const void*>{}(k.mesh);
            h ^= std::hash<std::int64_t>{}((static_cast<std::int64_t>(k.width) << 32) ^
                                           static_cast<std::int64_t>(k.height)) +
                 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
            return h;
        }
    };
    struct Entry {
        std::weak_ptr<const engine::Mesh> mesh;
        std::size_t vertexCount = 0;
        std::size_t indexCount = 0;
        std::shared_ptr<const TexelSurfaceMap> map;
    };

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::shared_ptr<const TexelSurfaceMap> emptyMap_;
};

}  // namespace paint
