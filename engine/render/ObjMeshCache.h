#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

// OBJ meshes shared by every object that names the same file: each file is read once and its
// mesh handed out again while the file keeps its size and modification time. Safe to use from
// several threads.
class ObjMeshCache {
  public:
    // The mesh of the file (give it an absolute, resolved path so each file has one entry).
    // `source` becomes the mesh's Mesh::source when the file is read. Throws ObjError.
    static std::shared_ptr<const Mesh> load(const std::filesystem::path& file,
                                            const std::string& source = {});
    static void clear();
    static std::size_t size();
};

}  // namespace engine
