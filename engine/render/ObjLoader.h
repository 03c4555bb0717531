#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

// Reads Wavefront OBJ geometry: "v" positions, "vt" texture coordinates, "vn" normals and
// "f" faces whose corners are written v, v/vt, v//vn or v/vt/vn, with 1-based indices or
// negative ones counting back from the latest element. Faces with more than three corners
// become fans around their first corner. Objects, groups, smoothing groups, materials, lines
// and points are skipped; "#" starts a comment. Corners without a normal get the average of
// the faces around their position (weighted by corner angle); corners without a texture coordinate
// get (0, 0). Coordinates are taken as they are: the file must use this engine's axes and its
// winding.
class ObjLoader {
  public:
    static constexpr std::uintmax_t kMaxFileBytes = 256u * 1024u * 1024u;

    // Throws ObjError naming the file and line for anything it cannot read.
    static Mesh loadFile(const std::filesystem::path& file);
    // `fileName` names the text in error messages.
    static Mesh parse(std::string_view text, const std::string& fileName = "<obj text>");
};

}  // namespace engine
