#include "engine/render/MeshPrimitives.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/UvAtlas.h"
#include "engine/render/UvRect.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

std::uint32_t addVertex(Mesh& mesh, const Vec3& position, const Vec3& normal, const Vec2& uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

// Adds a triangle with its front face on the side its vertex normals point to, so every
// shape gets the same winding without each one working it out.
void addTriangleFacing(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3& pa = mesh.positions[a];
    const Vec3 face = glm::cross(mesh.positions[b] - pa, mesh.positions[c] - pa);
    const Vec3 normals = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (glm::dot(face, normals) < 0.0f)
        std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Two triangles over the quad a-b-c-d (in order around its edge).
void addQuadFacing(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    addTriangleFacing(mesh, a, b, c);
    addTriangleFacing(mesh, a, c, d);
}

// Cell (column, row) of a grid over the UV square, inset by the gutter.
UvRect gridCell(int column, int row, int columns, int rows) {
    const float w = 1.0f / static_cast<float>(columns);
    const float h = 1.0f / static_cast<float>(rows);
    const float g = MeshPrimitives::kUvGutter;
    UvRect cell;
    cell.min = Vec2{static_cast<float>(column) * w + g, static_cast<float>(row) * h + g};
    cell.max = Vec2{static_cast<float>(column + 1) * w - g, static_cast<float>(row + 1) * h - g};
    return cell;
}

int clampCount(int count, int lowest) {
    return std::clamp(count, lowest, MeshPrimitives::kMaxCount);
}

// A point on a circle of the given radius around Y: angle 0 at -Z, a quarter turn at +X, so
// u grows to the right of someone looking at the side from outside.
Vec3 aroundY(float turn, float radius, float y) {
    const float a = 2.0f * kPi * turn;
    return Vec3{radius * std::sin(a), y, -radius * std::cos(a)};
}

float triangleArea(const Vec3& a, const Vec3& b, const Vec3& c) {
    return 0.5f * glm::length(glm::cross(b - a, c - a));
}

}  // namespace

Mesh MeshPrimitives::box(Vec3 size) {
    size = glm::abs(size);
    struct Face {
        Vec3 normal;
        Vec3 up;  // up as seen from outside
    };
    // Order matches the UV cells documented in the header.
    const Face faces[6] = {
        {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},
        {{0, -1, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
    };
    Mesh mesh;
    mesh.name = "box";
    for (int f = 0; f < 6; ++f) {
        const Face& face = faces[f];
        // Right as seen by someone outside looking at the face (looking along -normal).
        const Vec3 right = glm::cross(face.up, -face.normal);
        const Vec3 centre = face.normal * (0.5f * glm::dot(glm::abs(face.normal), size));
        const Vec3 halfRight = right * (0.5f * glm::dot(glm::abs(right), size));
        const Vec3 halfUp = face.up * (0.5f * glm::dot(glm::abs(face.up), size));
        const UvRect cell = gridCell(f % 3, f / 3, 3, 2);
        std::uint32_t corner[4];
        const Vec2 steps[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            const Vec2 t = steps[i];
            const Vec3 p = centre + halfRight * (2.0f * t.x - 1.0f) + halfUp * (2.0f * t.y - 1.0f);
            corner[i] = addVertex(mesh, p, face.normal, cell.at(t));
        }
        addQuadFacing(mesh, corner[0], corner[1], corner[2], corner[3]);
    }
    return mesh;
}

namespace {

// The coordinates along one axis of a rounded box's face grid, before rounding: each rounded
// border in `steps` steps whose tangents are evenly spread over the eighth of a turn the face
// owns, with the flat middle between them (left out when the rounding meets in the middle).
std::vector<float> roundedAxis(float half, float radius, int steps) {
    const float inner = half - radius;
    std::vector<float> out;
    for (int i = steps; i >= 0; --i)
        out.push_back(-inner - radius * std::tan(0.25f * kPi * static_cast<float>(i) /
                                                 static_cast<float>(steps)));
    for (int i = inner > 0.0f ? 0 : 1; i <= steps; ++i)
        out.push_back(inner + radius * std::tan(0.25f * kPi * static_cast<float>(i) /
                                                static_cast<float>(steps)));
    out.front() = -half;
    out.back() = half;
    return out;
}

}  // namespace

Mesh MeshPrimitives::roundedBox(Vec3 size, float radius, int segments) {
    size = glm::abs(size);
    const Vec3 half = 0.5f * size;
    radius = std::min(std::abs(radius), std::min({half.x, half.y, half.z}));
    if (!(radius > 0.0f)) {
        Mesh flat = box(size);
        flat.name = "roundedBox";
        return flat;
    }
    const int steps = (clampCount(segments, 2) + 1) / 2;
    const Vec3 inner = half - Vec3{radius};
    const std::vector<float> axes[3] = {roundedAxis(half.x, radius, steps),
                                        roundedAxis(half.y, radius, steps),
                                        roundedAxis(half.z, radius, steps)};
    struct Face {
        Vec3 normal;
        Vec3 up;
    };
    const Face faces[6] = {
        {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},
        {{0, -1, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
    };
    const auto axisOf = [](const Vec3& v) {
        return std::abs(v.x) > 0.5f ? 0 : std::abs(v.y) > 0.5f ? 1 : 2;
    };
    Mesh mesh;
    mesh.name = "roundedBox";
    for (int f = 0; f < 6; ++f) {
        const Face& face = faces[f];
        const Vec3 right = glm::cross(face.up, -face.normal);
        const int ra = axisOf(right);
        const int ua = axisOf(face.up);
        const std::vector<float>& across = axes[ra];
        const std::vector<float>& upward = axes[ua];
        const float rightSign = right[ra];
        const float upSign = face.up[ua];
        const UvRect cell = gridCell(f % 3, f / 3, 3, 2);
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        const auto columns = static_cast<std::uint32_t>(across.size());
        for (std::size_t j = 0; j < upward.size(); ++j) {
            for (std::size_t i = 0; i < across.size(); ++i) {
                // The raw point on the unrounded box; the same raw point on two faces gives
                // the same vertex, so the faces meet without a crack.
                Vec3 raw = face.normal * half;
                raw[ra] = rightSign * across[i];
                raw[ua] = upSign * upward[j];
                const Vec3 core = glm::clamp(raw, -inner, inner);
                const Vec3 n = glm::normalize(raw - core);
                const Vec2 t{(across[i] + half[ra]) / size[ra], (upward[j] + half[ua]) / size[ua]};
                addVertex(mesh, core + n * radius, n, cell.at(t));
            }
        }
        const auto at = [&](std::size_t i, std::size_t j) {
            return first + static_cast<std::uint32_t>(j) * columns + static_cast<std::uint32_t>(i);
        };
        for (std::size_t j = 0; j + 1 < upward.size(); ++j) {
            for (std::size_t i = 0; i + 1 < across.size(); ++i)
                addQuadFacing(mesh, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
    return mesh;
}

Mesh MeshPrimitives::plane(Vec2 size, int subdivisions) {
    size = glm::abs(size);
    const int n = clampCount(subdivisions, 1);
    Mesh mesh;
    mesh.name = "plane";
    const Vec3 up{0, 1, 0};
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const Vec2 t{static_cast<float>(i) / static_cast<float>(n),
                         static_cast<float>(j) / static_cast<float>(n)};
            addVertex(mesh, Vec3{(t.x - 0.5f) * size.x, 0.0f, (t.y - 0.5f) * size.y}, up, t);
        }
    }
    const auto at = [n](int i, int j) { return static_cast<std::uint32_t>(j * (n + 1) + i); };
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i)
            addQuadFacing(mesh, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    }
    return mesh;
}

Mesh MeshPrimitives::cylinder(float radius, float height, int segments) {
    radius = std::abs(radius);
    height = std::abs(height);
    const int s = clampCount(segments, kMinSegments);
    const float top = 0.5f * height;
    Mesh mesh;
    mesh.name = "cylinder";

    // Side: a column of two vertices per step around, the first repeated at the end so the
    // UV seam has vertices on both of its edges. The repeat is placed from the first step,
    // not from a full turn, so both edges of the seam lie exactly on each other and the shape
    // is closed.
    const UvRect side = gridCell(0, 0, 1, 2);
    for (int i = 0; i <= s; ++i) {
        const float turn = static_cast<float>(i) / static_cast<float>(s);
        const Vec3 rim = aroundY(static_cast<float>(i % s) / static_cast<float>(s), 1.0f, 0.0f);
        const float around = static_cast<float>(i % s) / static_cast<float>(s);
        addVertex(mesh, aroundY(around, radius, -top), rim, side.at(Vec2{turn, 0.0f}));
        addVertex(mesh, aroundY(around, radius, top), rim, side.at(Vec2{turn, 1.0f}));
    }
    for (int i = 0; i < s; ++i) {
        const auto b = static_cast<std::uint32_t>(2 * i);
        addQuadFacing(mesh, b, b + 2, b + 3, b + 1);
    }

    // Caps: a fan around a centre vertex. Seen from outside both are viewed with +Z up; the
    // top has +X to the right and the bottom -X.
    const auto addCap = [&](const UvRect& cell, float y, float rightSign) {
        const Vec3 normal{0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f};
        const auto capUv = [&](const Vec3& unit) {
            return cell.at(Vec2{0.5f + 0.5f * rightSign * unit.x, 0.5f + 0.5f * unit.z});
        };
        const std::uint32_t centre =
            addVertex(mesh, Vec3{0.0f, y, 0.0f}, normal, cell.at(Vec2{0.5f}));
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        for (int i = 0; i < s; ++i) {
            const Vec3 unit = aroundY(static_cast<float>(i) / static_cast<float>(s), 1.0f, 0.0f);
            addVertex(mesh, Vec3{unit.x * radius, y, unit.z * radius}, normal, capUv(unit));
        }
        for (int i = 0; i < s; ++i) {
            const auto a = first + static_cast<std::uint32_t>(i);
            const auto b = first + static_cast<std::uint32_t>((i + 1) % s);
            addTriangleFacing(mesh, centre, a, b);
        }
    };
    addCap(gridCell(0, 1, 2, 2), top, 1.0f);
    addCap(gridCell(1, 1, 2, 2), -top, -1.0f);
    return mesh;
}

Mesh MeshPrimitives::sphere(float radius, int segments, int rings) {
    radius = std::abs(radius);
    const int s = clampCount(segments, kMinSegments);
    const int r = clampCount(rings, kMinRings);
    Mesh mesh;
    mesh.name = "sphere";

    // Rows of vertices from the bottom pole up. A pole has one vertex per segment, in the
    // middle of it in u, so each pole triangle has its own texels; the rows between repeat
    // their first vertex at the end for the UV seam.
    std::vector<std::uint32_t> rowStart(static_cast<std::size_t>(r) + 1);
    for (int j = 0; j <= r; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(r);
        const float latitude = kPi * (v - 0.5f);
        const bool pole = j == 0 || j == r;
        rowStart[static_cast<std::size_t>(j)] = static_cast<std::uint32_t>(mesh.positions.size());
        const int count = pole ? s : s + 1;
        for (int i = 0; i < count; ++i) {
            const float u = (static_cast<float>(i) + (pole ? 0.5f : 0.0f)) / static_cast<float>(s);
            // The seam's repeat is placed from the first vertex of the row (see cylinder).
            Vec3 unit = aroundY(static_cast<float>(i % s) / static_cast<float>(s),
                                std::cos(latitude), std::sin(latitude));
            if (pole)
                unit = Vec3{0.0f, j == 0 ? -1.0f : 1.0f, 0.0f};
            addVertex(mesh, unit * radius, unit, Vec2{u, v});
        }
    }
    for (int j = 0; j < r; ++j) {
        const std::uint32_t below = rowStart[static_cast<std::size_t>(j)];
        const std::uint32_t above = rowStart[static_cast<std::size_t>(j) + 1];
        for (int i = 0; i < s; ++i) {
            const auto k = static_cast<std::uint32_t>(i);
            if (j == 0)
                addTriangleFacing(mesh, below + k, above + k + 1, above + k);
            else if (j == r - 1)
                addTriangleFacing(mesh, below + k, below + k + 1, above + k);
            else
                addQuadFacing(mesh, below + k, below + k + 1, above + k + 1, above + k);
        }
    }
    return mesh;
}

Mesh MeshPrimitives::merge(const std::vector<MeshPart>& parts, bool packUVs) {
    std::vector<const MeshPart*> used;
    std::vector<float> weights;
    for (const MeshPart& part : parts) {
        if (!part.mesh)
            continue;
        used.push_back(&part);
    }

    // Each part's positions and normals in the merged mesh's space.
    struct Placed {
        std::vector<Vec3> positions;
        std::vector<Vec3> normals;
        bool mirrored = false;
    };
    std::vector<Placed> placed(used.size());
    for (std::size_t p = 0; p < used.size(); ++p) {
        const MeshPart& part = *used[p];
        const Mesh& source = *part.mesh;
        const Vec3 s = part.scale;
        // Normals go through the inverse transpose of the scale: its cofactors, with the sign
        // of the determinant taken out so they keep pointing outwards.
        const float det = s.x * s.y * s.z;
        Vec3 cofactor{s.y * s.z, s.x * s.z, s.x * s.y};
        if (det < 0.0f)
            cofactor = -cofactor;
        Placed& out = placed[p];
        out.mirrored = det < 0.0f;
        out.positions.reserve(source.positions.size());
        out.normals.reserve(source.normals.size());
        for (const Vec3& v : source.positions)
            out.positions.push_back(part.position + part.rotation * (v * s));
        for (const Vec3& n : source.normals) {
            Vec3 scaled = n * cofactor;
            const float length = glm::length(scaled);
            scaled = length > 1e-12f ? scaled / length : n;
            out.normals.push_back(part.rotation * scaled);
        }
        float area = 0.0f;
        for (std::size_t t = 0; t + 2 < source.indices.size(); t += 3) {
            const auto a = source.indices[t], b = source.indices[t + 1], c = source.indices[t + 2];
            if (a < out.positions.size() && b < out.positions.size() && c < out.positions.size())
                area += triangleArea(out.positions[a], out.positions[b], out.positions[c]);
        }
        weights.push_back(std::sqrt(area));
    }

    const std::vector<UvRect> regions =
        packUVs ? UvAtlas::pack(weights, kUvGutter) : std::vector<UvRect>{};
    Mesh mesh;
    mesh.name = "composite";
    for (std::size_t p = 0; p < used.size(); ++p) {
        const Mesh& source = *used[p]->mesh;
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        const std::size_t count = source.positions.size();
        mesh.positions.insert(mesh.positions.end(), placed[p].positions.begin(),
                              placed[p].positions.end());
        for (std::size_t i = 0; i < count; ++i)
            mesh.normals.push_back(i < placed[p].normals.size() ? placed[p].normals[i]
                                                                : Vec3{0, 1, 0});

        Vec2 low{0.0f}, high{1.0f};
        if (packUVs && !source.uvs.empty()) {
            low = high = source.uvs.front();
            for (const Vec2& uv : source.uvs) {
                low = glm::min(low, uv);
                high = glm::max(high, uv);
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            const Vec2 uv = i < source.uvs.size() ? source.uvs[i] : Vec2{0.0f};
            if (!packUVs) {
                mesh.uvs.push_back(uv);
                continue;
            }
            const Vec2 span = high - low;
            const Vec2 t{span.x > 0.0f ? (uv.x - low.x) / span.x : 0.5f,
                         span.y > 0.0f ? (uv.y - low.y) / span.y : 0.5f};
            mesh.uvs.push_back(regions[p].at(t));
        }
        for (std::size_t t = 0; t + 2 < source.indices.size(); t += 3) {
            const auto a = source.indices[t], b = source.indices[t + 1], c = source.indices[t + 2];
            if (a >= count || b >= count || c >= count)
                continue;
            if (placed[p].mirrored)
                mesh.indices.insert(mesh.indices.end(), {base + a, base + c, base + b});
            else
                mesh.indices.insert(mesh.indices.end(), {base + a, base + b, base + c});
        }
    }
    return mesh;
}

}  // namespace engine
