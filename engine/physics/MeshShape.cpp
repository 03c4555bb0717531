/*
 * Checks a mesh and copies it into the flat arrays that Bullet's triangle tree is built over.
 * Meshes should come in through build(): the constructor tests nothing itself and relies on a mesh
 * that has passed collisionProblem().
 */
#include "engine/physics/MeshShape.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Why a mesh cannot become a collision shape, or empty when it can. Normals and texture
// coordinates are optional here: a collision-only mesh may lack them.
std::string collisionProblem(const Mesh& mesh) {
    if (mesh.indices.empty())
        return "it has no triangles";
    if (mesh.indices.size() % 3 != 0)
        return "its index count is not a multiple of 3";
    // Bullet counts vertices with int. As each index must also lie below this count, the later
    // copy of the indices into int cannot overflow.
    if (mesh.positions.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return "it has too many vertices";
    for (std::uint32_t i : mesh.indices) {
        if (i >= mesh.positions.size())
            return "an index points past the last vertex";
    }
    for (const Vec3& p : mesh.positions) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return "a vertex position is not a finite number";
    }
    return {};
}

}  // namespace

std::unique_ptr<MeshShape> MeshShape::build(std::shared_ptr<const Mesh> mesh,
                                            std::string& problem) {
    if (!mesh) {
        problem = "no mesh";
        return nullptr;
    }
    problem = collisionProblem(*mesh);
    if (!problem.empty())
        return nullptr;
    return std::make_unique<MeshShape>(std::move(mesh));
}

MeshShape::MeshShape(std::shared_ptr<const Mesh> mesh) : mesh_(std::move(mesh)) {
    vertices_.reserve(mesh_->positions.size() * 3);
    for (const Vec3& p : mesh_->positions) {
        vertices_.push_back(btScalar(p.x));
        vertices_.push_back(btScalar(p.y));
        vertices_.push_back(btScalar(p.z));
    }
    indices_.assign(mesh_->indices.begin(), mesh_->indices.end());
    // Counts come first, strides in bytes after: 12 indices make 4 triangles, each starting 3 *
    // sizeof(int) bytes after the last. Bullet keeps the two data pointers, so neither vector may
    // be resized from here on.
    arrays_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), indices_.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(mesh_->positions.size()), vertices_.data(),
        static_cast<int>(3 * sizeof(btScalar)));
    // The flags ask for compressed node bounds and for the tree to be built at once.
    shape_ = std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true, true);
}

MeshShape::~MeshShape() {
    // The tree reads the arrays; it goes first.
    shape_.reset();
    arrays_.reset();
}

}  // namespace engine
