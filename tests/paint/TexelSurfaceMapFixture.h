#pragma once
// Meshes for the paint tests: quads built by hand, so the texels they cover are known exactly,
// and the engine's box, whose faces each have their own island of the texture.

#include <array>
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"

namespace paint::test {

using engine::Mesh;
using engine::Vec2;
using engine::Vec3;

// Appends a quad: corners centre -/+ u -/+ v (u x v is the front), mapped to uvMin..uvMax.
inline void addQuad(Mesh& mesh, const Vec3& centre, const Vec3& u, const Vec3& v, const Vec2& uvMin,
                    const Vec2& uvMax) {
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    const Vec3 normal = glm::normalize(glm::cross(u, v));
    const std::array<Vec2, 4> corners{Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}};
    for (const Vec2& c : corners) {
        mesh.positions.push_back(centre + c.x * u + c.y * v);
        mesh.normals.push_back(normal);
        const Vec2 t = (c + Vec2{1.0f}) * 0.5f;
        mesh.uvs.push_back(uvMin + t * (uvMax - uvMin));
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        mesh.indices.push_back(base + i);
}

// A 1 x 1 quad in the XY plane facing +Z, centred on the origin, mapped to uvMin..uvMax.
inline std::shared_ptr<Mesh> quadMesh(Vec2 uvMin = Vec2{0.0f}, Vec2 uvMax = Vec2{1.0f}) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "quad";
    addQuad(*mesh, Vec3{0.0f}, Vec3{0.5f, 0, 0}, Vec3{0, 0.5f, 0}, uvMin, uvMax);
    return mesh;
}

// The engine's box as a shared mesh.
inline std::shared_ptr<Mesh> boxMesh(float size = 1.0f) {
    auto mesh = std::make_shared<Mesh>(engine::MeshPrimitives::box(Vec3{size}));
    mesh->name = "box";
    return mesh;
}

}  // namespace paint::test
