#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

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
// need forget(). Main thread only, like the components that use it; only the builds that
// prebuild() hands to the worker pool run elsewhere, on a copy of the mesh.
class TexelSurfaceMapCache : public engine::RuntimeSystem {
  public:
    static constexpr engine::SystemSlot kSlot = engine::SystemSlot::TexelSurfaceMaps;
    TexelSurfaceMapCache() = default;
    explicit TexelSurfaceMapCache(engine::Runtime&) {}

    // The map of this mesh at this texture size, built on first request. A map prebuild()
    // started is taken when done, waited for while a worker builds it, and built here when
    // no worker has started it yet: each map is built once. Null mesh: an empty map.
    std::shared_ptr<const TexelSurfaceMap> get(const std::shared_ptr<const engine::Mesh>& mesh,
                                               int width, int height);
    // Has the worker pool build the map of this mesh at this size in the background, unless
    // it is held or being built already, so the first get() (the first paint) does not
    // build it. The same map get() would build. Null mesh: nothing.
    void prebuild(const std::shared_ptr<const engine::Mesh>& mesh, int width, int height);
    // Blocks until every map prebuild() started is built.
    void waitForPrebuilds();
    // Maps get() built on the calling thread (a prebuild it took over counts too), and maps
    // built on the workers.
    std::size_t buildsOnRequest() const { return buildsOnRequest_; }
    std::size_t buildsAhead() const { return *buildsAhead_; }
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
    class Prebuild;
    struct Entry {
        std::weak_ptr<const engine::Mesh> mesh;
        std::size_t vertexCount = 0;
        std::size_t indexCount = 0;
        std::shared_ptr<const TexelSurfaceMap> map;  // null while `pending` builds it
        std::shared_ptr<Prebuild> pending;
    };
    // The entry's map, taking it from its prebuild first.
    const std::shared_ptr<const TexelSurfaceMap>& mapOf(Entry& entry);
    // The entry of this mesh and size, when it holds or builds a map of the mesh as it is.
    Entry* current(const std::shared_ptr<const engine::Mesh>& mesh, const Key& key);

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::shared_ptr<const TexelSurfaceMap> emptyMap_;
    std::size_t buildsOnRequest_ = 0;
    // Counted by the workers.
    std::shared_ptr<std::atomic<std::size_t>> buildsAhead_ =
        std::make_shared<std::atomic<std::size_t>>(0);
    // Prebuilds that may not be finished yet (also those whose entry was dropped), so a test
    // or benchmark can wait for all of them.
    std::vector<std::shared_ptr<Prebuild>> prebuilds_;
};

}  // namespace paint
