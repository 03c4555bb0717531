#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "MeshChecks.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/UvAtlas.h"

namespace engine::test {
namespace {

constexpr int kGrid = 512;

struct ShapeCase {
    std::string label;
    Mesh mesh;
    std::size_t vertices;
    std::size_t indices;
};

std::vector<ShapeCase> shapes() {
    return {
        {"box", MeshPrimitives::box(Vec3{2, 1, 3}), 24, 36},
        {"plane 1", MeshPrimitives::plane(Vec2{4, 2}, 1), 4, 6},
        {"plane 4", MeshPrimitives::plane(Vec2{4, 2}, 4), 25, 96},
        // Side: 2 per step plus the seam; caps: centre and rim each.
        {"cylinder 8", MeshPrimitives::cylinder(0.5f, 2.0f, 8), 18 + 2 * 9, 3 * (16 + 8 + 8)},
        // Poles: one vertex per segment; 3 inner rows with the seam repeated.
        {"sphere 8x4", MeshPrimitives::sphere(1.0f, 8, 4), 8 + 8 + 3 * 9, 3 * (8 + 8 + 2 * 8 * 2)},
        {"cylinder 7", MeshPrimitives::cylinder(0.3f, 1.0f, 7), 16 + 2 * 8, 3 * (14 + 7 + 7)},
        {"sphere 11x7", MeshPrimitives::sphere(0.7f, 11, 7), 11 + 11 + 6 * 12,
         3 * (11 + 11 + 2 * 11 * 5)},
        // Each face a grid of 2 x (2 + 1) coordinates a side: two rounded borders of two steps
        // and the flat middle between them.
        {"rounded box", MeshPrimitives::roundedBox(Vec3{2, 1, 3}, 0.2f, 4), 6 * 6 * 6,
         6 * 5 * 5 * 6},
        // Rounded all the way on Y: the flat middle of that axis is left out.
        {"rounded box, round on Y", MeshPrimitives::roundedBox(Vec3{2, 1, 3}, 0.5f, 4),
         2 * 6 * 5 + 2 * 6 * 6 + 2 * 6 * 5, 6 * (2 * 5 * 4 + 2 * 5 * 5 + 2 * 5 * 4)},
    };
}

TEST(MeshPrimitives, CountsAreThoseOfTheShapeAndMeshesAreValid) {
    for (const ShapeCase& c : shapes()) {
        SCOPED_TRACE(c.label);
        std::string problem;
        EXPECT_TRUE(c.mesh.isValid(&problem)) << problem;
        EXPECT_EQ(c.mesh.vertexCount(), c.vertices);
        EXPECT_EQ(c.mesh.indices.size(), c.indices);
    }
}

TEST(MeshPrimitives, ClosedShapesFaceOutwardsWithMatchingNormals) {
    for (const ShapeCase& c : shapes()) {
        if (c.label.rfind("plane", 0) == 0)
            continue;
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(facesOutwardFrom(c.mesh, Vec3{0.0f}));
    }
}

TEST(MeshPrimitives, PlaneFacesUpAndSpansItsSize) {
    const Mesh plane = MeshPrimitives::plane(Vec2{4, 2}, 3);
    EXPECT_TRUE(facesOutwardFrom(plane, Vec3{0, -1, 0}));
    for (const Vec3& n : plane.normals)
        EXPECT_EQ(n, (Vec3{0, 1, 0}));
    EXPECT_EQ(plane.boundsMin(), (Vec3{-2, 0, -1}));
    EXPECT_EQ(plane.boundsMax(), (Vec3{2, 0, 1}));
}

TEST(MeshPrimitives, ShapesHaveTheirSize) {
    const Mesh box = MeshPrimitives::box(Vec3{2, 1, 3});
    EXPECT_EQ(box.boundsMin(), (Vec3{-1, -0.5f, -1.5f}));
    EXPECT_EQ(box.boundsMax(), (Vec3{1, 0.5f, 1.5f}));

    const Mesh cylinder = MeshPrimitives::cylinder(0.5f, 2.0f, 16);
    EXPECT_NEAR(cylinder.boundsMax().y, 1.0f, 1e-6f);
    EXPECT_NEAR(cylinder.boundsMin().y, -1.0f, 1e-6f);
    for (std::size_t i = 0; i < cylinder.vertexCount(); ++i) {
        const Vec3 p = cylinder.positions[i];
        const float radial = std::hypot(p.x, p.z);
        // Side and cap rims lie on the radius; cap centres on the axis.
        EXPECT_TRUE(std::abs(radial - 0.5f) < 1e-5f || radial < 1e-6f) << i;
    }

    const Mesh sphere = MeshPrimitives::sphere(2.0f, 12, 6);
    for (const Vec3& p : sphere.positions)
        EXPECT_NEAR(glm::length(p), 2.0f, 1e-5f);
}

// A texture read off a face seen from outside is not mirrored: along the face, u grows to
// the viewer's right (+X is right when looking along +Z) and v upwards.
TEST(MeshPrimitives, BoxFaceTexturesReadTheRightWayRoundFromOutside) {
    const Mesh box = MeshPrimitives::box(Vec3{1.0f});
    for (std::size_t f = 0; f < 6; ++f) {
        const std::size_t v = 4 * f;
        const Vec3 n = box.normals[v];
        const Vec3 up = std::abs(n.y) > 0.5f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
        const Vec3 viewerRight = glm::cross(up, -n);  // right = up x forward, +Z forward
        // How the position changes along u and along v on this face (its tangent frame).
        const Vec3 e1 = box.positions[v + 1] - box.positions[v];
        const Vec3 e2 = box.positions[v + 3] - box.positions[v];
        const Vec2 d1 = box.uvs[v + 1] - box.uvs[v];
        const Vec2 d2 = box.uvs[v + 3] - box.uvs[v];
        const float det = d1.x * d2.y - d2.x * d1.y;
        const Vec3 uDirection = (e1 * d2.y - e2 * d1.y) / det;
        const Vec3 vDirection = (e2 * d1.x - e1 * d2.x) / det;
        SCOPED_TRACE("face " + std::to_string(f));
        EXPECT_GT(glm::dot(glm::normalize(uDirection), viewerRight), 0.99f);
        EXPECT_GT(glm::dot(glm::normalize(vDirection), up), 0.99f);
    }
}

TEST(MeshPrimitives, EachSurfaceHasTexelsOfItsOwn) {
    for (const ShapeCase& c : shapes()) {
        SCOPED_TRACE(c.label);
        const UvCoverage uv = rasteriseUvs(c.mesh, kGrid);
        EXPECT_EQ(uv.outside, 0u);
        EXPECT_EQ(uv.overlapping, 0u);
        // Not everything folded onto a line: the surfaces use a fair part of the square.
        EXPECT_GT(uv.fraction(kGrid), 0.5) << uv.covered;
    }
}

TEST(MeshPrimitives, BoxFacesSitInSeparateGridCellsWithAGutter) {
    const Mesh box = MeshPrimitives::box(Vec3{1.0f});
    for (std::size_t f = 0; f < 6; ++f) {
        Vec2 lo{1.0f}, hi{0.0f};
        for (std::size_t i = 0; i < 4; ++i) {
            lo = glm::min(lo, box.uvs[4 * f + i]);
            hi = glm::max(hi, box.uvs[4 * f + i]);
        }
        const float column = static_cast<float>(f % 3), row = static_cast<float>(f / 3);
        EXPECT_NEAR(lo.x, column / 3 + MeshPrimitives::kUvGutter, 1e-6f) << f;
        EXPECT_NEAR(hi.x, (column + 1) / 3 - MeshPrimitives::kUvGutter, 1e-6f) << f;
        EXPECT_NEAR(lo.y, row / 2 + MeshPrimitives::kUvGutter, 1e-6f) << f;
        EXPECT_NEAR(hi.y, (row + 1) / 2 - MeshPrimitives::kUvGutter, 1e-6f) << f;
    }
}

// Every point of a rounded box lies on the box shrunk by the radius, grown again by the radius,
// with its normal pointing away from the shrunk box.
TEST(MeshPrimitives, RoundedBoxIsTheShrunkBoxGrownByItsRadius) {
    const Vec3 size{2, 1, 3};
    const float radius = 0.2f;
    const Mesh mesh = MeshPrimitives::roundedBox(size, radius, 6);
    const Vec3 inner = 0.5f * size - Vec3{radius};
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        const Vec3 p = mesh.positions[i];
        const Vec3 core = glm::clamp(p, -inner, inner);
        EXPECT_NEAR(glm::length(p - core), radius, 1e-5f) << i;
        EXPECT_GT(glm::dot(glm::normalize(p - core), mesh.normals[i]), 0.9999f) << i;
    }
    EXPECT_EQ(mesh.boundsMin(), -0.5f * size);
    EXPECT_EQ(mesh.boundsMax(), 0.5f * size);
}

// Solid shapes meet themselves without cracks, UV seams included: with positions compared
// exactly (as a renderer deciding to cull back faces does), every edge borders exactly two
// triangles running along it in opposite directions.
TEST(MeshPrimitives, SolidShapesAreClosedWithExactlyMatchingSeams) {
    for (const ShapeCase& c : shapes()) {
        if (c.label.rfind("plane", 0) == 0)
            continue;
        SCOPED_TRACE(c.label);
        const Mesh& mesh = c.mesh;
        std::map<std::tuple<float, float, float>, std::uint32_t> welded;
        std::vector<std::uint32_t> id(mesh.vertexCount());
        for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
            const Vec3 p = mesh.positions[i];
            id[i] =
                welded.emplace(std::tuple{p.x, p.y, p.z}, static_cast<std::uint32_t>(welded.size()))
                    .first->second;
        }
        std::map<std::pair<std::uint32_t, std::uint32_t>, int> directed;
        for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
            for (int k = 0; k < 3; ++k)
                ++directed[{id[mesh.indices[3 * t + k]], id[mesh.indices[3 * t + (k + 1) % 3]]}];
        }
        int open = 0;
        for (const auto& [edge, count] : directed) {
            const auto back = directed.find({edge.second, edge.first});
            open += count != 1 || back == directed.end() || back->second != 1;
        }
        EXPECT_EQ(open, 0);
    }
}

TEST(MeshPrimitives, CountsAndSizesOutOfRangeAreClampedNotTrusted) {
    const Mesh thin = MeshPrimitives::cylinder(-0.5f, 1.0f, 1);
    EXPECT_TRUE(thin.isValid());
    EXPECT_EQ(thin.triangleCount(), 4u * MeshPrimitives::kMinSegments);
    EXPECT_TRUE(facesOutwardFrom(thin, Vec3{0.0f}));
    const Mesh flat = MeshPrimitives::plane(Vec2{1, 1}, 0);
    EXPECT_EQ(flat.triangleCount(), 2u);
    const Mesh sphere = MeshPrimitives::sphere(1.0f, 3, 1);
    EXPECT_TRUE(sphere.isValid());
    EXPECT_TRUE(facesOutwardFrom(sphere, Vec3{0.0f}));
    // A radius past half the shortest side rounds that side fully: a ball.
    const Mesh ball = MeshPrimitives::roundedBox(Vec3{1.0f}, 3.0f, 1);
    EXPECT_TRUE(facesOutwardFrom(ball, Vec3{0.0f}));
    for (const Vec3& p : ball.positions)
        EXPECT_NEAR(glm::length(p), 0.5f, 1e-5f);
    const Mesh square = MeshPrimitives::roundedBox(Vec3{1.0f}, 0.0f, 4);
    EXPECT_EQ(square.triangleCount(), 12u);
}

// ---- composites ----------------------------------------------------------------------------

std::shared_ptr<const Mesh> shared(Mesh mesh) {
    return std::make_shared<const Mesh>(std::move(mesh));
}

// A car-like body: a long box, a cabin, four wheels on their sides.
std::vector<MeshPart> carParts() {
    std::vector<MeshPart> parts;
    parts.push_back({shared(MeshPrimitives::box(Vec3{2, 0.6f, 4})), Vec3{0, 0.6f, 0}});
    parts.push_back({shared(MeshPrimitives::box(Vec3{1.6f, 0.5f, 2})), Vec3{0, 1.15f, -0.3f}});
    const auto wheel = shared(MeshPrimitives::cylinder(0.35f, 0.3f, 16));
    const Quat onSide = quatFromEulerDegrees(Vec3{0, 0, 90});
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.3f, 1.3f})
            parts.push_back({wheel, Vec3{x, 0.35f, z}, onSide});
    }
    return parts;
}

// Which part a triangle of a merged mesh came from.
std::vector<std::size_t> partOfTriangles(const std::vector<MeshPart>& parts) {
    std::vector<std::size_t> out;
    for (std::size_t p = 0; p < parts.size(); ++p)
        out.insert(out.end(), parts[p].mesh->triangleCount(), p);
    return out;
}

TEST(MeshComposite, PackedUvsGiveEveryPartItsOwnTexels) {
    const auto parts = carParts();
    const Mesh car = MeshPrimitives::merge(parts, true);
    EXPECT_TRUE(car.isValid());
    const UvCoverage uv = rasteriseUvs(car, kGrid);
    EXPECT_EQ(uv.outside, 0u);
    EXPECT_EQ(uv.overlapping, 0u);
    EXPECT_GT(uv.covered, 0u);
}

TEST(MeshComposite, UnpackedPartsKeepTheirUvsAndSoOverlap) {
    const auto parts = carParts();
    const Mesh car = MeshPrimitives::merge(parts, false);
    const auto partOf = partOfTriangles(parts);
    const UvCoverage uv = rasteriseUvs(car, 128, [&](std::size_t t) { return partOf[t]; });
    EXPECT_GT(uv.overlapping, 0u);
    EXPECT_EQ(car.uvs.front(), parts.front().mesh->uvs.front());
}

TEST(MeshComposite, LargerPartsGetLargerUvRegions) {
    std::vector<MeshPart> parts;
    parts.push_back({shared(MeshPrimitives::box(Vec3{4.0f}))});
    parts.push_back({shared(MeshPrimitives::box(Vec3{1.0f})), Vec3{5, 0, 0}});
    const Mesh merged = MeshPrimitives::merge(parts, true);
    auto uvSpan = [&](std::size_t first, std::size_t count) {
        Vec2 lo{1.0f}, hi{0.0f};
        for (std::size_t i = first; i < first + count; ++i) {
            lo = glm::min(lo, merged.uvs[i]);
            hi = glm::max(hi, merged.uvs[i]);
        }
        return hi - lo;
    };
    // Four times the side: sixteen times the area, four times the region's side (counting
    // the gutter around each region).
    const float g = 2 * MeshPrimitives::kUvGutter;
    const Vec2 big = uvSpan(0, 24) + g, small = uvSpan(24, 24) + g;
    EXPECT_NEAR(big.x / small.x, 4.0f, 0.05f);
}

TEST(MeshComposite, PartsArePlacedByTheirTransformsAndStillFaceOutwards) {
    std::vector<MeshPart> parts;
    const Vec3 offset{3, 1, -2};
    // 2 long on X, turned a quarter around Y: 2 long on Z.
    parts.push_back(
        {shared(MeshPrimitives::box(Vec3{2, 1, 1})), offset, quatFromEulerDegrees(Vec3{0, 90, 0})});
    // Mirrored on X: must keep its front faces outside.
    const Vec3 mirroredAt{-4, 0, 0};
    parts.push_back(
        {shared(MeshPrimitives::box(Vec3{1.0f})), mirroredAt, kIdentityRotation, Vec3{-1, 2, 1}});
    const Mesh merged = MeshPrimitives::merge(parts, true);
    EXPECT_TRUE(facesOutwardFrom(merged, offset, 0, 12));
    EXPECT_TRUE(facesOutwardFrom(merged, mirroredAt, 12, 24));

    Mesh first;
    first.positions.assign(merged.positions.begin(), merged.positions.begin() + 24);
    const Vec3 lo = first.boundsMin(), hi = first.boundsMax();
    EXPECT_NEAR(lo.x, offset.x - 0.5f, 1e-5f);
    EXPECT_NEAR(hi.x, offset.x + 0.5f, 1e-5f);
    EXPECT_NEAR(lo.z, offset.z - 1.0f, 1e-5f);
    EXPECT_NEAR(hi.z, offset.z + 1.0f, 1e-5f);
}

TEST(MeshComposite, NormalsFollowNonUniformScaleAsSurfaceNormals) {
    // A sphere stretched to an ellipsoid with semi-axes (2, 1, 1): its normal at p is
    // along (p.x / 4, p.y, p.z).
    std::vector<MeshPart> parts{{shared(MeshPrimitives::sphere(1.0f, 16, 8)), Vec3{0.0f},
                                 kIdentityRotation, Vec3{2, 1, 1}}};
    const Mesh ellipsoid = MeshPrimitives::merge(parts, false);
    for (std::size_t i = 0; i < ellipsoid.vertexCount(); ++i) {
        const Vec3 p = ellipsoid.positions[i];
        const Vec3 expected = glm::normalize(Vec3{p.x / 4.0f, p.y, p.z});
        EXPECT_GT(glm::dot(ellipsoid.normals[i], expected), 0.9999f) << i;
    }
}

TEST(MeshComposite, PartsWithoutAMeshAreSkipped) {
    std::vector<MeshPart> parts{{nullptr}, {shared(MeshPrimitives::box(Vec3{1.0f}))}};
    const Mesh merged = MeshPrimitives::merge(parts, true);
    EXPECT_EQ(merged.vertexCount(), 24u);
    EXPECT_TRUE(merged.isValid());
}

// ---- the atlas on its own ------------------------------------------------------------------

TEST(UvAtlas, RegionsStayInsideTheSquareApartAndInProportion) {
    const std::vector<std::vector<float>> cases = {
        {1.0f},
        {1.0f, 1.0f},
        {1.0f, 0.5f, 0.5f, 0.25f},
        {3.0f, 1.0f, 1.0f, 1.0f, 0.2f, 0.0f, 2.0f},
        std::vector<float>(37, 1.0f),
        {0.0f, 0.0f, 0.0f},
    };
    for (const auto& weights : cases) {
        SCOPED_TRACE(std::to_string(weights.size()) + " weights");
        const auto regions = UvAtlas::pack(weights, 0.0f);
        ASSERT_EQ(regions.size(), weights.size());
        float area = 0.0f;
        for (std::size_t i = 0; i < regions.size(); ++i) {
            const UvRect& r = regions[i];
            EXPECT_GE(r.min.x, 0.0f);
            EXPECT_GE(r.min.y, 0.0f);
            EXPECT_LE(r.max.x, 1.0f);
            EXPECT_LE(r.max.y, 1.0f);
            EXPECT_GT(r.size().x, 0.0f);
            area += r.size().x * r.size().y;
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(r.overlaps(regions[j])) << i << " and " << j;
        }
        // The packing uses the square reasonably, not a sliver of it.
        EXPECT_GT(area, 0.25f);
    }
    const auto regions = UvAtlas::pack({1.0f, 0.5f}, 0.0f);
    EXPECT_NEAR(regions[0].size().x / regions[1].size().x, 2.0f, 1e-3f);
    EXPECT_NEAR(UvAtlas::pack({1.0f}, 0.0f)[0].size().x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::test
