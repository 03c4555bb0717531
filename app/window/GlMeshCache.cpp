/*
 * Uploads meshes to GL buffers on first request and hands the same entry back afterwards. Entries
 * are keyed by the mesh's address and hold only a weak pointer, so the cache does not keep a mesh
 * alive; get() and collect() use that pointer to spot entries whose mesh has gone. The GL calls
 * need a current context, in the destructor too. A mesh is uploaded once, so later changes to its
 * data do not reach the GPU.
 */
#include "app/window/GlMeshCache.h"

#include <unordered_map>
#include <vector>

namespace app::window {

namespace {

// Whether every edge borders exactly two triangles (positions compared exactly, so UV seams
// with split vertices still count as joined).
bool isClosed(const engine::Mesh& mesh) {
    std::unordered_map<std::uint64_t, int> edges;
    // Keyed by position, not index, so split vertices at a UV seam give equal keys.
    auto vertexKey = [&](std::uint32_t index) {
        const engine::Vec3& p = mesh.positions[index];
        return std::hash<float>{}(p.x) ^ (std::hash<float>{}(p.y) * 31u) ^
               (std::hash<float>{}(p.z) * 1009u);
    };
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            std::uint64_t a = vertexKey(mesh.indices[t + static_cast<std::size_t>(e)]);
            std::uint64_t b = vertexKey(mesh.indices[t + static_cast<std::size_t>((e + 1) % 3)]);
            // Neighbouring triangles walk a shared edge in opposite directions; ordering the ends
            // gives both the same key.
            if (a > b)
                std::swap(a, b);
            ++edges[a * 0x9E3779B97F4A7C15ull + b];
        }
    }
    // A quad of two triangles fails here: its diagonal counts 2, its four outer edges 1 each. A
    // tetrahedron passes, with six edges counted twice.
    for (const auto& [edge, count] : edges) {
        if (count != 2)
            return false;
    }
    return !edges.empty();
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [key, entry] : entries_)
        release(entry);
}

void GlMeshCache::release(Entry& entry) {
    if (entry.vao)
        glDeleteVertexArrays(1, &entry.vao);
    if (entry.vbo)
        glDeleteBuffers(1, &entry.vbo);
    if (entry.ibo)
        glDeleteBuffers(1, &entry.ibo);
    entry.vao = entry.vbo = entry.ibo = 0;
}

const GlMeshCache::Entry* GlMeshCache::get(const std::shared_ptr<const engine::Mesh>& mesh) {
    if (!mesh)
        return nullptr;
    auto it = entries_.find(mesh.get());
    if (it != entries_.end()) {
        // Same address, but a different (newer) mesh: the old one is gone.
        if (it->second.mesh.lock() == mesh)
            return it->second.vao ? &it->second : nullptr;
        release(it->second);
        entries_.erase(it);
    }
    Entry entry;
    entry.mesh = mesh;
    if (mesh->indices.empty() || !mesh->isValid()) {
        // Remembered without GPU buffers, so a broken mesh is checked once, not every frame.
        entries_[mesh.get()] = entry;
        return nullptr;
    }
    const std::size_t n = mesh->vertexCount();
    std::vector<float> vertices;
    vertices.reserve(n * 8);
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vec3& p = mesh->positions[i];
        const engine::Vec3& nm = mesh->normals[i];
        const engine::Vec2& uv = mesh->uvs[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, nm.x, nm.y, nm.z, uv.x, uv.y});
    }
    glGenVertexArrays(1, &entry.vao);
    glBindVertexArray(entry.vao);
    glGenBuffers(1, &entry.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &entry.ibo);
    // The vertex array stores this binding, so the array has to stay bound until the end of the
    // set-up.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    entry.indexCount = static_cast<GLsizei>(mesh->indices.size());
    const engine::Vec3 lo = mesh->boundsMin();
    const engine::Vec3 hi = mesh->boundsMax();
    entry.centre = (lo + hi) * 0.5f;
    // Half the box's diagonal, so the sphere around the centre reaches the corners.
    entry.radius = glm::length(hi - lo) * 0.5f;
    entry.twoSided = !isClosed(*mesh);
    // The pointer outlives later insertions, as unordered_map does not move its elements, but not
    // the erasure of this entry.
    return &(entries_[mesh.get()] = entry);
}

void GlMeshCache::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            release(it->second);
            // erase returns the next iterator; the erased one is no longer usable.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace app::window
