#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace paint {

// Where each texel of a texture lies on a mesh's surface, in the mesh's local space.
//
// Every triangle is rasterised in texture space: a texel belongs to a triangle when its centre
// lies inside the triangle's UV footprint, and its surface point is the barycentric blend of
// the triangle's three positions. A centre exactly on an edge shared by two triangles goes to
// one of them only, so a texel inside one UV island has exactly one point. Texels no triangle
// covers have no point.
//
// Texture coordinates outside 0..1 wrap around (as a repeating texture shows them), so a
// tiled UV layout maps one texel to several places. The mesh's own coordinates are used as
// they are: a material's texture offset and scale are not applied. Triangles with no UV area,
// non-finite values, coordinates beyond a million, or an absurdly large UV footprint (more than
// kMaxRepeats copies of the texture) are skipped; an invalid mesh gives an empty map.
//
// The points are bucketed into a uniform grid over their bounds, so a sphere query reads only
// the cells the sphere overlaps. Maps are immutable once built and shared through
// TexelSurfaceMapCache.
class TexelSurfaceMap {
  public:
    // A triangle may cover at most this many texture areas; the whole map at most this many
    // times the texel count.
    static constexpr int kMaxRepeats = 64;

    // One surface point and the texel it belongs to (y * width + x).
    struct SurfaceTexel {
        engine::Vec3 point;
        std::uint32_t texel;
    };

    static std::shared_ptr<const TexelSurfaceMap> build(const engine::Mesh& mesh, int width,
                                                        int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return entries_.empty(); }
    // Number of surface points (a texel of a wrapped or overlapping layout counts once for
    // each place it appears).
    std::size_t pointCount() const { return entries_.size(); }
    // Number of distinct texels that have at least one point.
    std::size_t coveredTexelCount() const { return coveredTexels_; }
    // How many surface points texel (x, y) has (saturates at 255); 0 outside the texture.
    int pointsAt(int x, int y) const;
    bool covers(int x, int y) const { return pointsAt(x, y) > 0; }
    // True when some texel has more than one surface point: a sphere query may then report a
    // texel more than once.
    bool hasSharedTexels() const { return sharedTexels_; }
    // The grid: cell size in mesh units and cell counts per axis.
    float cellSize() const { return cellSize_; }
    glm::ivec3 gridCells() const { return cells_; }

    // Every surface point, in grid order.
    const std::vector<SurfaceTexel>& points() const { return entries_; }

    // Calls visit(texel, distance) for every surface point within `radius` of `centre`
    // (inclusive). Distances are measured after scaling each local axis by axisScale, so with
    // an object's world scale the query is a sphere of world radius `radius`; pass (1, 1, 1)
    // for a plain sphere in mesh units. Axis scales must be non-zero (their sign is ignored).
    template <class Visit>
    void forEachInSphere(const engine::Vec3& centre, float radius, const engine::Vec3& axisScale,
                         Visit&& visit) const;
    template <class Visit>
    void forEachInSphere(const engine::Vec3& centre, float radius, Visit&& visit) const {
        forEachInSphere(centre, radius, engine::Vec3{1.0f}, visit);
    }
    // The cells of the grid that may hold points within `radius` of `centre` (measured as
    // forEachInSphere does): calls visitCell(first, last, farthestSquared) with each such
    // cell's points [first, last) and a bound that no point's scaled squared distance from
    // the centre exceeds, so a caller can treat a cell well inside the sphere as a whole.
    // Points farther than the radius may be among them.
    template <class VisitCell>
    void forEachCellNearSphere(const engine::Vec3& centre, float radius,
                               const engine::Vec3& axisScale, VisitCell&& visitCell) const;
    // The cells of the grid outward from `centre`, ring by ring: ring k holds the cells k steps
    // (along the axis where that is most) from the cell nearest the centre. Distances are
    // measured as forEachInSphere does, each local axis scaled by axisScale (an axis scale of
    // 0 measures nothing along it). Before each ring it calls keepGoing(near) with a distance
    // that no point of that ring or of any later one is nearer than, and stops when that
    // returns false; then visitCell(first, last, near) for each of the ring's cells that holds
    // points [first, last), with a distance none of them is nearer than. Unless stopped, every
    // point is handed over exactly once. A nearest-point search stops once `near` passes the
    // best distance found.
    template <class KeepGoing, class VisitCell>
    void forEachCellOutward(const engine::Vec3& centre, const engine::Vec3& axisScale,
                            KeepGoing&& keepGoing, VisitCell&& visitCell) const;

  private:
    TexelSurfaceMap() = default;
    void buildGrid(double surfaceAreaOfCoveringTriangles);

    int width_ = 0;
    int height_ = 0;
    std::vector<SurfaceTexel> entries_;     // sorted by grid cell
    std::vector<std::uint32_t> cellStart_;  // entries of cell i: [cellStart_[i], cellStart_[i+1])
    std::vector<std::uint8_t> pointsPerTexel_;
    std::size_t coveredTexels_ = 0;
    bool sharedTexels_ = false;
    engine::Vec3 gridOrigin_{0.0f};  // the low corner of the points' bounds
    engine::Vec3 gridHigh_{0.0f};    // the high corner
    float cellSize_ = 1.0f;
    glm::ivec3 cells_{0};
};

template <class Visit>
void TexelSurfaceMap::forEachInSphere(const engine::Vec3& centre, float radius,
                                      const engine::Vec3& axisScale, Visit&& visit) const {
    const engine::Vec3 scale = glm::abs(axisScale);
    const float radiusSquared = radius * radius;
    forEachCellNearSphere(centre, radius, scale,
                          [&](const SurfaceTexel* first, const SurfaceTexel* last, float) {
                              for (const SurfaceTexel* e = first; e != last; ++e) {
                                  const engine::Vec3 d = (e->point - centre) * scale;
                                  const float distanceSquared = glm::dot(d, d);
                                  if (distanceSquared <= radiusSquared)
                                      visit(e->texel, std::sqrt(distanceSquared));
                              }
                          });
}

template <class VisitCell>
void TexelSurfaceMap::forEachCellNearSphere(const engine::Vec3& centre, float radius,
                                            const engine::Vec3& axisScale,
                                            VisitCell&& visitCell) const {
    if (entries_.empty() || !(radius >= 0.0f) || !std::isfinite(radius))
        return;
    const engine::Vec3 scale = glm::abs(axisScale);
    if (!(scale.x > 0.0f && scale.y > 0.0f && scale.z > 0.0f))
        return;
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(centre.z))
        return;
    // The sphere's extent along each local axis (a hair wider, so rounding never loses a
    // point on the rim), then the cells that box overlaps.
    const float reach = radius * 1.0001f;
    const engine::Vec3 extent = engine::Vec3{reach} / scale;
    int lo[3];
    int hi[3];
    for (int a = 0; a < 3; ++a) {
        const float from = (centre[a] - extent[a] - gridOrigin_[a]) / cellSize_;
        const float to = (centre[a] + extent[a] - gridOrigin_[a]) / cellSize_;
        if (to < 0.0f || from >= static_cast<float>(cells_[a]))
            return;
        lo[a] = std::max(0, static_cast<int>(std::floor(from)));
        hi[a] = std::min(cells_[a] - 1, static_cast<int>(std::floor(to)));
    }

    // Where the points of cell c lie along axis a: its slab, taken a little wider because a
    // point is sorted into its cell with rounding, and out to the bounds for the last cell
    // (which takes the points on the far faces). From it, how far (scaled) the centre is
    // from the nearest and the farthest point the slab can hold.
    const float magnitude =
        std::max({std::abs(gridOrigin_.x), std::abs(gridOrigin_.y), std::abs(gridOrigin_.z),
                  std::abs(gridHigh_.x), std::abs(gridHigh_.y), std::abs(gridHigh_.z)});
    const float slack = cellSize_ * 1e-3f + magnitude * 1e-6f;
    struct Span {
        float near;
        float far;
    };
    auto span = [&](int a, int c) {
        const float start = gridOrigin_[a] + static_cast<float>(c) * cellSize_ - slack;
        float end = gridOrigin_[a] + static_cast<float>(c + 1) * cellSize_ + slack;
        if (c == cells_[a] - 1)
            end = std::max(end, gridHigh_[a] + slack);
        const float near = std::max({start - centre[a], centre[a] - end, 0.0f}) * scale[a];
        const float far = std::max(centre[a] - start, end - centre[a]) * scale[a];
        return Span{near, far};
    };

    const float reachSquared = reach * reach;
    const SurfaceTexel* entries = entries_.data();
    for (int z = lo[2]; z <= hi[2]; ++z) {
        const Span sz = span(2, z);
        const float leftZ = reachSquared - sz.near * sz.near;
        if (leftZ < 0.0f)
            continue;
        for (int y = lo[1]; y <= hi[1]; ++y) {
            const Span sy = span(1, y);
            const float left = leftZ - sy.near * sy.near;
            if (left < 0.0f)
                continue;
            const float farYZ = sz.far * sz.far + sy.far * sy.far;
            const std::size_t row =
                (static_cast<std::size_t>(z) * static_cast<std::size_t>(cells_[1]) +
                 static_cast<std::size_t>(y)) *
                static_cast<std::size_t>(cells_[0]);
            for (int x = lo[0]; x <= hi[0]; ++x) {
                const std::size_t cell = row + static_cast<std::size_t>(x);
                const std::uint32_t begin = cellStart_[cell];
                const std::uint32_t end = cellStart_[cell + 1];
                if (begin == end)
                    continue;
                const Span sx = span(0, x);
                if (sx.near * sx.near > left)
                    continue;
                visitCell(entries + begin, entries + end, farYZ + sx.far * sx.far);
            }
        }
    }
}

template <class KeepGoing, class VisitCell>
void TexelSurfaceMap::forEachCellOutward(const engine::Vec3& centre, const engine::Vec3& axisScale,
                                         KeepGoing&& keepGoing, VisitCell&& visitCell) const {
    if (entries_.empty())
        return;
    const engine::Vec3 scale = glm::abs(axisScale);
    for (int a = 0; a < 3; ++a) {
        if (!std::isfinite(centre[a]) || !std::isfinite(scale[a]))
            return;
    }
    // Where the points of cell c lie along axis a, taken a little wider as in
    // forEachCellNearSphere (a point is sorted into its cell with rounding; the last cell takes
    // the points on the far faces), and how far (scaled) the centre is from that slab.
    const float magnitude =
        std::max({std::abs(gridOrigin_.x), std::abs(gridOrigin_.y), std::abs(gridOrigin_.z),
                  std::abs(gridHigh_.x), std::abs(gridHigh_.y), std::abs(gridHigh_.z)});
    const float slack = cellSize_ * 1e-3f + magnitude * 1e-6f;
    auto slabNear = [&](int a, int from, int to) {
        const float start = gridOrigin_[a] + static_cast<float>(from) * cellSize_ - slack;
        float end = gridOrigin_[a] + static_cast<float>(to + 1) * cellSize_ + slack;
        if (to == cells_[a] - 1)
            end = std::max(end, gridHigh_[a] + slack);
        return std::max({start - centre[a], centre[a] - end, 0.0f}) * scale[a];
    };

    int home[3];
    int rings = 0;
    float outside[3];  // how far the centre is from the whole grid along each axis
    for (int a = 0; a < 3; ++a) {
        const float at = std::floor((centre[a] - gridOrigin_[a]) / cellSize_);
        home[a] = at < 0.0f ? 0
                            : (at >= static_cast<float>(cells_[a]) ? cells_[a] - 1
                                                                   : static_cast<int>(at));
        rings = std::max({rings, home[a], cells_[a] - 1 - home[a]});
        outside[a] = slabNear(a, 0, cells_[a] - 1);
    }

    const SurfaceTexel* entries = entries_.data();
    for (int k = 0; k <= rings; ++k) {
        // A point of ring k or beyond lies k cells or more from home along at least one axis,
        // and inside the grid along the others.
        float ringNear = 0.0f;
        if (k == 0) {
            ringNear = std::sqrt(outside[0] * outside[0] + outside[1] * outside[1] +
                                 outside[2] * outside[2]);
        } else {
            float nearestSquared = std::numeric_limits<float>::max();
            for (int a = 0; a < 3; ++a) {
                float along = std::numeric_limits<float>::max();
                if (home[a] - k >= 0)
                    along = std::min(along, slabNear(a, home[a] - k, home[a] - k));
                if (home[a] + k < cells_[a])
                    along = std::min(along, slabNear(a, home[a] + k, home[a] + k));
                if (along == std::numeric_limits<float>::max())
                    continue;
                const int b = (a + 1) % 3;
                const int c = (a + 2) % 3;
                nearestSquared = std::min(nearestSquared, along * along + outside[b] * outside[b] +
                                                              outside[c] * outside[c]);
            }
            ringNear = std::sqrt(nearestSquared);
        }
        if (!keepGoing(ringNear))
            return;

        const int z0 = std::max(0, home[2] - k);
        const int z1 = std::min(cells_[2] - 1, home[2] + k);
        const int y0 = std::max(0, home[1] - k);
        const int y1 = std::min(cells_[1] - 1, home[1] + k);
        for (int z = z0; z <= z1; ++z) {
            const float nz = slabNear(2, z, z);
            for (int y = y0; y <= y1; ++y) {
                const float ny = slabNear(1, y, y);
                const std::size_t row =
                    (static_cast<std::size_t>(z) * static_cast<std::size_t>(cells_[1]) +
                     static_cast<std::size_t>(y)) *
                    static_cast<std::size_t>(cells_[0]);
                auto visitX = [&](int x) {
                    if (x < 0 || x >= cells_[0])
                        return;
                    const std::size_t cell = row + static_cast<std::size_t>(x);
                    const std::uint32_t begin = cellStart_[cell];
                    const std::uint32_t end = cellStart_[cell + 1];
                    if (begin == end)
                        return;
                    const float nx = slabNear(0, x, x);
                    visitCell(entries + begin, entries + end,
                              std::sqrt(nx * nx + ny * ny + nz * nz));
                };
                if (std::abs(z - home[2]) == k || std::abs(y - home[1]) == k) {
                    for (int x = std::max(0, home[0] - k);
                         x <= std::min(cells_[0] - 1, home[0] + k); ++x)
                        visitX(x);
                } else {
                    visitX(home[0] - k);
                    if (k > 0)
                        visitX(home[0] + k);
                }
            }
        }
    }
}

}  // namespace paint
