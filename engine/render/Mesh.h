#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// Triangle geometry in the object's local space: one position, normal and texture coordinate
// per vertex, three indices per triangle (counter-clockwise seen from the front: for a triangle
// a, b, c, cross(b - a, c - a) points out of the front face). Meshes are shared assets:
// renderers and colliders hold them through std::shared_ptr<const Mesh>.
struct Mesh {
    std::string name;
    // The scene-file description the mesh was made from (compact JSON), so it can be written
    // back out; empty for meshes built in code.
    std::string source;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    // Consistent: every array has one entry per vertex, indices come in threes and all lie in
    // range. Content loaders check this before a mesh is used.
    bool isValid(std::string* problem = nullptr) const;
    // Axis-aligned bounds of the positions (zero for an empty mesh).
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;
};

}  // namespace engine
