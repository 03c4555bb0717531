/*
 * Checks that a mesh's arrays agree with each other, and finds its bounds by folding each position
 * into a running minimum or maximum.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

bool Mesh::isValid(std::string* problem) const {
    auto fail = [&](const std::string& text) {
        if (problem)
            *problem = text;
        return false;
    };
    if (normals.size() != positions.size())
        return fail("normals do not match the vertices");
    if (uvs.size() != positions.size())
        return fail("texture coordinates do not match the vertices");
    if (indices.size() % 3 != 0)
        return fail("the index count is not a multiple of 3");
    // Indices are unsigned, so one upper test covers the range; without vertices, even index 0
    // fails.
    for (std::uint32_t i : indices) {
        if (i >= positions.size())
            return fail("an index points past the last vertex");
    }
    return true;
}

Vec3 Mesh::boundsMin() const {
    if (positions.empty())
        return Vec3{0.0f};
    // Starting from a real vertex, not zero, keeps the origin out of the bounds when the mesh lies
    // away from it.
    Vec3 m = positions.front();
    for (const Vec3& p : positions)
        m = glm::min(m, p);
    return m;
}

Vec3 Mesh::boundsMax() const {
    if (positions.empty())
        return Vec3{0.0f};
    Vec3 m = positions.front();
    for (const Vec3& p : positions)
        m = glm::max(m, p);
    return m;
}

}  // namespace engine
