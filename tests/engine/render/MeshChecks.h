#pragma once
// Checks on meshes shared by the render tests: winding and normals against a centre, and UV
// overlap found by rasterising every triangle's UVs into a grid.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine::test {

// Every triangle in [firstTriangle, endTriangle) faces away from `centre` (its cross product
// points the same way as centroid - centre) and each vertex normal agrees with its face.
inline ::testing::AssertionResult facesOutwardFrom(const Mesh& mesh, const Vec3& centre,
                                                   std::size_t firstTriangle = 0,
                                                   std::size_t endTriangle = SIZE_MAX) {
    endTriangle = std::min(endTriangle, mesh.triangleCount());
    for (std::size_t t = firstTriangle; t < endTriangle; ++t) {
        const auto a = mesh.indices[3 * t], b = mesh.indices[3 * t + 1],
                   c = mesh.indices[3 * t + 2];
        const Vec3 pa = mesh.positions[a], pb = mesh.positions[b], pc = mesh.positions[c];
        const Vec3 face = glm::cross(pb - pa, pc - pa);
        const Vec3 out = (pa + pb + pc) / 3.0f - centre;
        if (glm::dot(face, out) <= 0.0f)
            return ::testing::AssertionFailure() << "triangle " << t << " faces inwards";
        for (auto v : {a, b, c}) {
            const Vec3 n = mesh.normals[v];
            if (std::abs(glm::length(n) - 1.0f) > 1e-4f)
                return ::testing::AssertionFailure() << "vertex " << v << " normal is not unit";
            if (glm::dot(n, face) <= 0.0f)
                return ::testing::AssertionFailure()
                       << "vertex " << v << " normal disagrees with triangle " << t;
        }
    }
    return ::testing::AssertionSuccess();
}

struct UvCoverage {
    std::size_t covered = 0;      // grid cells inside some triangle
    std::size_t overlapping = 0;  // cells inside triangles of two different surfaces
    std::size_t outside = 0;      // UVs outside the unit square
    double fraction(int grid) const {
        return static_cast<double>(covered) / static_cast<double>(grid * grid);
    }
};

// Rasterises every triangle's UVs into grid x grid cells (a cell counts when its centre lies
// well inside the triangle). `surfaceOf(t)` says which surface triangle t belongs to; by
// default each triangle is its own, so any two triangles sharing texels count.
template <class SurfaceOf>
UvCoverage rasteriseUvs(const Mesh& mesh, int grid, SurfaceOf surfaceOf) {
    UvCoverage result;
    for (const Vec2& uv : mesh.uvs) {
        if (uv.x < 0.0f || uv.x > 1.0f || uv.y < 0.0f || uv.y > 1.0f)
            ++result.outside;
    }
    std::vector<long> owner(static_cast<std::size_t>(grid) * static_cast<std::size_t>(grid), -1);
    std::vector<bool> doubled(owner.size(), false);
    for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
        const auto& p0 = mesh.uvs[mesh.indices[3 * t]];
        const auto& p1 = mesh.uvs[mesh.indices[3 * t + 1]];
        const auto& p2 = mesh.uvs[mesh.indices[3 * t + 2]];
        const double area = (double(p1.x) - p0.x) * (double(p2.y) - p0.y) -
                            (double(p2.x) - p0.x) * (double(p1.y) - p0.y);
        if (std::abs(area) < 1e-14)
            continue;
        const auto cellRange = [grid](float a, float b, float c) {
            const double lo = std::min({a, b, c}) * grid, hi = std::max({a, b, c}) * grid;
            return std::pair<int, int>{std::max(0, int(std::floor(lo))),
                                       std::min(grid - 1, int(std::floor(hi)))};
        };
        const auto [x0, x1] = cellRange(p0.x, p1.x, p2.x);
        const auto [y0, y1] = cellRange(p0.y, p1.y, p2.y);
        const long surface = static_cast<long>(surfaceOf(t));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const double px = (x + 0.5) / grid, py = (y + 0.5) / grid;
                const double w0 = ((double(p1.x) - px) * (double(p2.y) - py) -
                                   (double(p2.x) - px) * (double(p1.y) - py)) /
                                  area;
                const double w1 = ((double(p2.x) - px) * (double(p0.y) - py) -
                                   (double(p0.x) - px) * (double(p2.y) - py)) /
                                  area;
                const double w2 = 1.0 - w0 - w1;
                const double margin = 1e-5;
                if (w0 <= margin || w1 <= margin || w2 <= margin)
                    continue;
                const std::size_t cell = std::size_t(y) * std::size_t(grid) + std::size_t(x);
                if (owner[cell] < 0) {
                    owner[cell] = surface;
                    ++result.covered;
                } else if (owner[cell] != surface && !doubled[cell]) {
                    doubled[cell] = true;
                    ++result.overlapping;
                }
            }
        }
    }
    return result;
}

inline UvCoverage rasteriseUvs(const Mesh& mesh, int grid) {
    return rasteriseUvs(mesh, grid, [](std::size_t t) { return t; });
}

}  // namespace engine::test
