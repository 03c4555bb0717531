/*
 * Keeps one parsed mesh per path in a process-wide map guarded by a mutex. A load compares the
 * file's current size and modification time with the stored stamp, and only a mismatch or a new
 * path leads to parsing.
 */
#include "engine/render/ObjMeshCache.h"

#include <map>
#include <mutex>
#include <system_error>

#include "engine/render/ObjError.h"
#include "engine/render/ObjLoader.h"

namespace engine {

namespace {

struct Stamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified{};
    bool operator==(const Stamp&) const = default;
};

struct Entry {
    Stamp stamp;
    std::shared_ptr<const Mesh> mesh;
};

struct Cache {
    std::mutex mutex;
    std::map<std::filesystem::path, Entry> entries;
};

// The local static is built on first use, and the language makes that step thread-safe.
Cache& cache() {
    static Cache c;
    return c;
}

Stamp stampOf(const std::filesystem::path& file) {
    std::error_code ec;
    Stamp stamp;
    stamp.size = std::filesystem::file_size(file, ec);
    if (ec)
        throw ObjError(file.string(), 0, "no such file");
    stamp.modified = std::filesystem::last_write_time(file, ec);
    if (ec)
        throw ObjError(file.string(), 0, "cannot read the file's time: " + ec.message());
    return stamp;
}

}  // namespace

std::shared_ptr<const Mesh> ObjMeshCache::load(const std::filesystem::path& file,
                                               const std::string& source) {
    // Taken before reading: if the file changes meanwhile, the older stamp is stored and the next
    // load sees a mismatch and reads again.
    const Stamp stamp = stampOf(file);
    Cache& c = cache();
    {
        std::lock_guard lock(c.mutex);
        if (auto it = c.entries.find(file); it != c.entries.end() && it->second.stamp == stamp)
            return it->second.mesh;
    }
    // Read without holding the lock; if two threads race, both read and the last one stays.
    Mesh read = ObjLoader::loadFile(file);
    // Must be set before the mesh becomes const. A later cache hit keeps this source, whatever it
    // passes.
    read.source = source;
    auto mesh = std::make_shared<const Mesh>(std::move(read));
    std::lock_guard lock(c.mutex);
    c.entries[file] = Entry{stamp, mesh};
    return mesh;
}

void ObjMeshCache::clear() {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    // Meshes already handed out stay alive through their shared pointers.
    c.entries.clear();
}

std::size_t ObjMeshCache::size() {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    return c.entries.size();
}

}  // namespace engine
