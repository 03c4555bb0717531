#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace app::window {

// GPU copies of meshes: one vertex array (position, normal, uv interleaved) and index buffer
// per mesh, made on first draw and freed once the mesh itself is gone.
class GlMeshCache {
  public:
    struct Entry {
        std::weak_ptr<const engine::Mesh> mesh;
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        GLsizei indexCount = 0;
        engine::Vec3 centre{0.0f};  // local bounds, for culling
        float radius = 0.0f;
        // Open surfaces (a plane, a sheet) are seen from both sides; closed ones only from
        // outside, so their back faces are culled.
        bool twoSided = false;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The GPU copy of the mesh (made now if needed); null for an empty or broken mesh.
    const Entry* get(const std::shared_ptr<const engine::Mesh>& mesh);
    // Frees the copies of meshes nobody holds any more.
    void collect();
    std::size_t size() const { return entries_.size(); }

  private:
    static void release(Entry& entry);
    std::unordered_map<const engine::Mesh*, Entry> entries_;
};

}  // namespace app::window
