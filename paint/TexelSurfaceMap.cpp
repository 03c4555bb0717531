/*
 * Turns a textured mesh into a list of surface points, one for each texel centre that a triangle
 * covers in UV space, and sorts them into a uniform 3D grid. build() walks the triangles, works
 * out each covered centre's position on the surface by barycentric weights, and appends it to
 * entries_ while keeping the per-texel counts. It then hands the mapped surface area to
 * buildGrid(), which picks a cell size and reorders entries_ so that each cell's points lie
 * together. buildGrid() has to run last, and the early returns call it too, so an empty map still
 * gets consistent grid fields.
 */
#include "paint/TexelSurfaceMap.h"

#include <array>
#include <limits>
#include <string>

#include "engine/services/Log.h"

namespace paint {

namespace {

using engine::Vec3;

struct Point2 {
    double x;
    double y;
};

// Twice the signed area of (a, b, p): positive when p lies to the left of a -> b.
double edge(const Point2& a, const Point2& b, const Point2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Whether an edge owns the texel centres that lie exactly on it. Of an edge and its reverse
// exactly one owns them, so a centre on an edge shared by two triangles is counted once.
bool ownsCentresOnEdge(const Point2& a, const Point2& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // An upward edge owns its centres and its downward reverse does not; for horizontal edges the
    // one running towards smaller x owns them. A zero-length edge owns nothing, but its triangle
    // has no area and is dropped before this matters.
    return dy > 0.0 || (dy == 0.0 && dx < 0.0);
}

bool inside(double e, bool owns) {
    return e > 0.0 || (e == 0.0 && owns);
}

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

int wrap(long long value, int size) {
    // The remainder takes the sign of value, so -1 with size 256 gives -1 and becomes 255, while
    // -256 gives 0. size must be positive.
    const long long m = value % size;
    return static_cast<int>(m < 0 ? m + size : m);
}

}  // namespace

int TexelSurfaceMap::pointsAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    // The stored count stops at 255, so 255 means that many points or more.
    return pointsPerTexel_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                           static_cast<std::size_t>(x)];
}

std::shared_ptr<const TexelSurfaceMap> TexelSurfaceMap::build(const engine::Mesh& mesh, int width,
                                                              int height) {
    std::shared_ptr<TexelSurfaceMap> map(new TexelSurfaceMap());
    if (width <= 0 || height <= 0) {
        engine::Log::get().warning("texel surface map: texture size " + std::to_string(width) +
                                   "x" + std::to_string(height) + " is empty; nothing to map");
        map->buildGrid(0.0);
        return map;
    }
    map->width_ = width;
    map->height_ = height;
    const std::size_t texelCount =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Sized before the mesh is checked, so pointsAt() can index it and gives 0 everywhere when the
    // mesh is rejected.
    map->pointsPerTexel_.assign(texelCount, 0);

    std::string problem;
    if (!mesh.isValid(&problem)) {
        engine::Log::get().warning("texel surface map: mesh '" + mesh.name +
                                   "' cannot be mapped: " + problem);
        map->buildGrid(0.0);
        return map;
    }

    const double maxTexelsPerTriangle =
        static_cast<double>(kMaxRepeats) * static_cast<double>(texelCount);
    const std::size_t maxPoints = static_cast<std::size_t>(kMaxRepeats) * texelCount;
    std::size_t skippedHuge = 0;
    bool truncated = false;
    double coveringArea = 0.0;

    for (std::size_t t = 0; t < mesh.triangleCount() && !truncated; ++t) {
        std::array<std::uint32_t, 3> v{mesh.indices[t * 3], mesh.indices[t * 3 + 1],
                                       mesh.indices[t * 3 + 2]};
        std::array<Point2, 3> uv;
        bool usable = true;
        for (int k = 0; k < 3; ++k) {
            const engine::Vec2& c = mesh.uvs[v[static_cast<std::size_t>(k)]];
            uv[static_cast<std::size_t>(k)] =
                Point2{static_cast<double>(c.x) * width, static_cast<double>(c.y) * height};
            // Coordinates far beyond any sensible tiling are treated as broken data.
            usable = usable && std::abs(c.x) < 1e6f && std::abs(c.y) < 1e6f &&
                     finite(mesh.positions[v[static_cast<std::size_t>(k)]]);
        }
        // A NaN coordinate fails the less-than tests above, so it is skipped here as well.
        if (!usable)
            continue;
        double area2 = edge(uv[0], uv[1], uv[2]);
        // This also keeps the weights below from dividing by zero.
        if (area2 == 0.0)
            continue;  // no UV area: covers no texel
        if (area2 < 0.0) {
            // Mirrored UVs: walk the triangle the other way round so "inside" stays positive.
            std::swap(uv[1], uv[2]);
            // The vertex indices must be swapped along with the UVs, or the weights would be
            // applied to the wrong positions.
            std::swap(v[1], v[2]);
            area2 = -area2;
        }
        const double minX = std::min({uv[0].x, uv[1].x, uv[2].x});
        const double maxX = std::max({uv[0].x, uv[1].x, uv[2].x});
        const double minY = std::min({uv[0].y, uv[1].y, uv[2].y});
        const double maxY = std::max({uv[0].y, uv[1].y, uv[2].y});
        // Texel centres sit at (x + 0.5, y + 0.5).
        const double firstX = std::ceil(minX - 0.5);
        const double lastX = std::floor(maxX - 0.5);
        const double firstY = std::ceil(minY - 0.5);
        const double lastY = std::floor(maxY - 0.5);
        // The triangle slips between centres: an x range of 2.6 to 3.4 gives firstX 3 and lastX 2.
        if (lastX < firstX || lastY < firstY)
            continue;
        // Measured on the bounding box, because that is what the loops below walk. The product
        // stays in double since it can exceed 64 bits: UVs spanning 2e6 repeats of a 4096 texture
        // make about 8.2e9 texels a side.
        if ((lastX - firstX + 1.0) * (lastY - firstY + 1.0) > maxTexelsPerTriangle) {
            ++skippedHuge;
            continue;
        }

        const Vec3& p0 = mesh.positions[v[0]];
        const Vec3& p1 = mesh.positions[v[1]];
        const Vec3& p2 = mesh.positions[v[2]];
        const bool own0 = ownsCentresOnEdge(uv[1], uv[2]);  // edge opposite vertex 0
        const bool own1 = ownsCentresOnEdge(uv[2], uv[0]);
        const bool own2 = ownsCentresOnEdge(uv[0], uv[1]);
        std::size_t covered = 0;
        const auto x0 = static_cast<long long>(firstX);
        const auto x1 = static_cast<long long>(lastX);
        const auto y0 = static_cast<long long>(firstY);
        const auto y1 = static_cast<long long>(lastY);
        for (long long y = y0; y <= y1 && !truncated; ++y) {
            for (long long x = x0; x <= x1; ++x) {
                const Point2 centre{static_cast<double>(x) + 0.5, static_cast<double>(y) + 0.5};
                // Each edge value is twice the area of the triangle formed by the centre and the
                // edge opposite one vertex. Divided by area2 it is that vertex's weight, and the
                // three weights sum to 1.
                const double e0 = edge(uv[1], uv[2], centre);
                const double e1 = edge(uv[2], uv[0], centre);
                const double e2 = edge(uv[0], uv[1], centre);
                if (!inside(e0, own0) || !inside(e1, own1) || !inside(e2, own2))
                    continue;
                // Tested before the append, so the list never exceeds maxPoints. The break leaves
                // only this row; the flag ends the row and triangle loops.
                if (map->entries_.size() >= maxPoints) {
                    truncated = true;
                    break;
                }
                const double w0 = e0 / area2;
                const double w1 = e1 / area2;
                const double w2 = 1.0 - w0 - w1;
                const Vec3 point{
                    static_cast<float>(w0 * p0.x + w1 * p1.x + w2 * p2.x),
                    static_cast<float>(w0 * p0.y + w1 * p1.y + w2 * p2.y),
                    static_cast<float>(w0 * p0.z + w1 * p1.z + w2 * p2.z),
                };
                // UVs outside 0..1 tile, so column -1 lands in the last column. Each repeat adds
                // its own surface point for the same texel.
                const std::size_t texel =
                    static_cast<std::size_t>(wrap(y, height)) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(wrap(x, width));
                map->entries_.push_back(SurfaceTexel{point, static_cast<std::uint32_t>(texel)});
                std::uint8_t& count = map->pointsPerTexel_[texel];
                if (count == 0)
                    ++map->coveredTexels_;
                else
                    map->sharedTexels_ = true;
                // Without this stop the byte would wrap to 0 at 256, and the next point would
                // count the texel as newly covered.
                if (count < 255)
                    ++count;
                ++covered;
            }
        }
        // Triangles that yield no point add no area, as they would make the point spacing look
        // wider than it is.
        if (covered > 0)
            coveringArea += 0.5 * static_cast<double>(glm::length(glm::cross(p1 - p0, p2 - p0)));
    }

    if (skippedHuge > 0) {
        engine::Log::get().warning("texel surface map: mesh '" + mesh.name + "' has " +
                                   std::to_string(skippedHuge) +
                                   " triangle(s) whose texture coordinates repeat the texture "
                                   "more than " +
                                   std::to_string(kMaxRepeats) + " times; they are not mapped");
    }
    if (truncated) {
        engine::Log::get().warning("texel surface map: mesh '" + mesh.name + "' maps more than " +
                                   std::to_string(kMaxRepeats) +
                                   " surface points per texel; the rest are not mapped");
    }
    map->buildGrid(coveringArea);
    return map;
}

void TexelSurfaceMap::buildGrid(double surfaceArea) {
    // These values describe an empty grid; with points present they are replaced below.
    cellStart_.assign(2, 0);
    cells_ = glm::ivec3{1};
    cellSize_ = 1.0f;
    gridOrigin_ = Vec3{0.0f};
    gridHigh_ = Vec3{0.0f};
    if (entries_.empty()) {
        cells_ = glm::ivec3{0};
        return;
    }

    Vec3 lo = entries_.front().point;
    Vec3 hi = lo;
    for (const SurfaceTexel& e : entries_) {
        lo = glm::min(lo, e.point);
        hi = glm::max(hi, e.point);
    }
    const Vec3 size = hi - lo;
    const double largest = std::max({size.x, size.y, size.z});

    // About four texel spacings per cell: a face-on cell holds a few dozen points, and a
    // brush of a few texels reads only a handful of cells.
    const double count = static_cast<double>(entries_.size());
    // The square root is the mean spacing between points: area 1 with 10000 points gives 0.01 and
    // a cell of 0.04.
    double cell = 4.0 * std::sqrt(surfaceArea / count);
    // Written as a negated comparison so that NaN is caught too. An area of zero, as when the
    // triangles collapse to lines, falls back to the extent of the bounds.
    if (!(cell > 0.0) || !std::isfinite(cell))
        cell = largest / std::cbrt(count);
    if (!(cell > 0.0) || !std::isfinite(cell))
        cell = 1.0;  // every point in one place: one cell

    // Keep the grid at most a few cells per point, so thin spread-out meshes stay small.
    const double maxCells = std::max(4096.0, 2.0 * count);
    auto cellsAlong = [&](float extent) {
        // A flat axis still gets one cell, so the product of the three is never zero.
        return std::max(1.0, std::ceil(static_cast<double>(extent) / cell));
    };
    // One enlargement may not be enough, because the cube root assumes that all three axes shrink.
    // A flat 1000 x 1000 x 1 grid with a limit of 4096 grows its cell about 6.3 times and still
    // has 159 x 159 = 25281 cells.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const double total = cellsAlong(size.x) * cellsAlong(size.y) * cellsAlong(size.z);
        if (total <= maxCells)
            break;
        cell *= std::cbrt(total / maxCells) * 1.01;
    }
    // A point on the far face of the bounds must still fall in the last cell.
    cells_ = glm::ivec3{static_cast<int>(cellsAlong(size.x)), static_cast<int>(cellsAlong(size.y)),
                        static_cast<int>(cellsAlong(size.z))};
    cellSize_ = static_cast<float>(cell);
    gridOrigin_ = lo;
    gridHigh_ = hi;

    const std::size_t cellCount = static_cast<std::size_t>(cells_.x) *
                                  static_cast<std::size_t>(cells_.y) *
                                  static_cast<std::size_t>(cells_.z);
    auto cellOf = [&](const Vec3& p) {
        std::size_t index[3];
        for (int a = 0; a < 3; ++a) {
            // With an extent of 1 and cells of 0.25, the far face computes index 4 and is clamped
            // to 3.
            const int c = static_cast<int>(std::floor((p[a] - gridOrigin_[a]) / cellSize_));
            index[a] = static_cast<std::size_t>(std::clamp(c, 0, cells_[a] - 1));
        }
        // x varies fastest, then y, then z; a lookup into cellStart_ has to use the same order.
        return (index[2] * static_cast<std::size_t>(cells_.y) + index[1]) *
                   static_cast<std::size_t>(cells_.x) +
               index[0];
    };

    // Counting sort by cell.
    std::vector<std::uint32_t> cellOfEntry(entries_.size());
    cellStart_.assign(cellCount + 1, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const std::size_t c = cellOf(entries_[i].point);
        cellOfEntry[i] = static_cast<std::uint32_t>(c);
        // Counted one slot late so that the running sum turns counts into starts: cells holding 2,
        // 0 and 3 points give 0, 2, 2, 5. Cell c then owns entries_ from cellStart_[c] up to, but
        // not including, cellStart_[c + 1].
        ++cellStart_[c + 1];
    }
    for (std::size_t c = 0; c < cellCount; ++c)
        cellStart_[c + 1] += cellStart_[c];
    // A copy serves as the write positions, since advancing cellStart_ itself would destroy the
    // ranges.
    std::vector<std::uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
    std::vector<SurfaceTexel> sorted(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i)
        sorted[next[cellOfEntry[i]]++] = entries_[i];
    entries_ = std::move(sorted);
}

}  // namespace paint
