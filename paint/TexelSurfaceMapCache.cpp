#include "paint/TexelSurfaceMapCache.h"

#include <condition_variable>
#include <exception>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "engine/services/WorkerPool.h"
#include "engine/services/WorkerTask.h"

namespace paint {

// One map built ahead on a worker, from a copy of the mesh taken when it was asked for, so the
// worker never reads what the main thread may change. Whichever thread claims it first builds
// it: the worker when it gets there, or the main thread's get() when it comes first.
class TexelSurfaceMapCache::Prebuild : public engine::WorkerTask {
  public:
    Prebuild(const engine::Mesh& mesh, int width, int height,
             std::shared_ptr<std::atomic<std::size_t>> builtAhead)
        : mesh_(mesh), width_(width), height_(height), builtAhead_(std::move(builtAhead)) {}

    void run() override {
        if (!claim())
            return;
        std::shared_ptr<const TexelSurfaceMap> map = buildOrNull();
        if (map)
            ++*builtAhead_;
        finish(std::move(map));
    }

    // The map, built on this thread when no worker has started it, else waited for. Null
    // only when the build failed (the caller then builds it and gets the error itself).
    std::shared_ptr<const TexelSurfaceMap> take(bool& builtHere) {
        builtHere = claim();
        if (builtHere) {
            finish(buildOrNull());
        } else {
            std::unique_lock lock(mutex_);
            finished_.wait(lock, [this] { return state_ == State::Done; });
        }
        std::lock_guard lock(mutex_);
        return map_;
    }

    void wait() {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return state_ == State::Done; });
    }

    bool done() const {
        std::lock_guard lock(mutex_);
        return state_ == State::Done;
    }

  private:
    enum class State { Queued, Building, Done };

    bool claim() {
        std::lock_guard lock(mutex_);
        if (state_ != State::Queued)
            return false;
        state_ = State::Building;
        return true;
    }
    std::shared_ptr<const TexelSurfaceMap> buildOrNull() {
        try {
            return TexelSurfaceMap::build(mesh_, width_, height_);
        } catch (const std::exception&) {
            return nullptr;
        }
    }
    void finish(std::shared_ptr<const TexelSurfaceMap> map) {
        {
            std::lock_guard lock(mutex_);
            map_ = std::move(map);
            state_ = State::Done;
            mesh_ = engine::Mesh{};  // the copy is no longer needed
        }
        finished_.notify_all();
    }

    engine::Mesh mesh_;
    const int width_;
    const int height_;
    const std::shared_ptr<std::atomic<std::size_t>> builtAhead_;
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    State state_ = State::Queued;
    std::shared_ptr<const TexelSurfaceMap> map_;
};

const std::shared_ptr<const TexelSurfaceMap>& TexelSurfaceMapCache::mapOf(Entry& entry) {
    if (entry.pending) {
        std::shared_ptr<Prebuild> pending = std::move(entry.pending);
        bool builtHere = false;
        entry.map = pending->take(builtHere);
        if (builtHere)
            ++buildsOnRequest_;
        if (!entry.map)
            throw std::runtime_error("the texel surface map could not be built");
    }
    return entry.map;
}

TexelSurfaceMapCache::Entry* TexelSurfaceMapCache::current(
    const std::shared_ptr<const engine::Mesh>& mesh, const Key& key) {
    const auto it = entries_.find(key);
    if (it == entries_.end())
        return nullptr;
    Entry& e = it->second;
    // The same address may belong to a newer mesh once the old one is gone; the weak handle
    // tells them apart.
    const bool sameMesh =
        !e.mesh.owner_before(mesh) && !mesh.owner_before(e.mesh) && !e.mesh.expired();
    if (sameMesh && e.vertexCount == mesh->vertexCount() && e.indexCount == mesh->indices.size())
        return &e;
    entries_.erase(it);
    return nullptr;
}

std::shared_ptr<const TexelSurfaceMap> TexelSurfaceMapCache::get(
    const std::shared_ptr<const engine::Mesh>& mesh, int width, int height) {
    if (!mesh) {
        if (!emptyMap_)
            emptyMap_ = TexelSurfaceMap::build(engine::Mesh{}, 1, 1);
        return emptyMap_;
    }
    const Key key{mesh.get(), width, height};
    if (Entry* e = current(mesh, key)) {
        try {
            return mapOf(*e);
        } catch (const std::exception&) {
            entries_.erase(key);  // built below, where a failure reaches the caller
        }
    }
    trim();
    Entry entry{mesh, mesh->vertexCount(), mesh->indices.size(),
                TexelSurfaceMap::build(*mesh, width, height), nullptr};
    ++buildsOnRequest_;
    auto map = entry.map;
    entries_.emplace(key, std::move(entry));
    return map;
}

void TexelSurfaceMapCache::prebuild(const std::shared_ptr<const engine::Mesh>& mesh, int width,
                                    int height) {
    if (!mesh)
        return;
    const Key key{mesh.get(), width, height};
    if (current(mesh, key))
        return;
    trim();
    // A build still queued when the cache goes runs on its own copy of the mesh and is let go
    // of by the pool.
    auto pending = std::make_shared<Prebuild>(*mesh, width, height, buildsAhead_);
    try {
        engine::WorkerPool::shared().submitInBackground(pending);
    } catch (const std::exception&) {
        return;  // no worker: the first get() builds the map as before
    }
    std::erase_if(prebuilds_, [](const std::shared_ptr<Prebuild>& p) { return p->done(); });
    prebuilds_.push_back(pending);
    entries_.emplace(
        key, Entry{mesh, mesh->vertexCount(), mesh->indices.size(), nullptr, std::move(pending)});
}

void TexelSurfaceMapCache::waitForPrebuilds() {
    for (const std::shared_ptr<Prebuild>& pending : prebuilds_)
        pending->wait();
}

void TexelSurfaceMapCache::forget(const engine::Mesh* mesh) {
    std::erase_if(entries_, [mesh](const auto& item) { return item.first.mesh == mesh; });
}

void TexelSurfaceMapCache::trim() {
    std::erase_if(entries_, [](const auto& item) { return item.second.mesh.expired(); });
}

}  // namespace paint
