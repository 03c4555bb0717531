#include "app/play/DirtFinder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "paint/TexelSurfaceMap.h"

namespace app {

namespace {

using engine::Vec3;
using Point = paint::TexelSurfaceMap::SurfaceTexel;

// The best point so far, by distance and then by its place in the map.
class Best {
  public:
    explicit Best(const DirtFinder::Query& query) : query_(query) {}

    // Reads one surface point and keeps it if it is dirty, not avoided and better.
    void offer(const Point& p, std::size_t index, DirtFinder::Effort& effort) {
        ++effort.pointsRead;
        const std::size_t a = static_cast<std::size_t>(p.texel) * 4 + 3;
        const std::vector<std::uint8_t>& texels = *query_.texels;
        if (a >= texels.size() || texels[a] < DirtFinder::kDirtyAlpha)
            return;
        ++effort.pointsMeasured;
        const Vec3 world = Vec3(query_.localToWorld * engine::Vec4(p.point, 1.0f));
        const float score = glm::length(world - query_.near);
        if (score > score_ || (score == score_ && index > index_))
            return;
        for (const Vec3& spot : query_.avoided) {
            if (glm::length(spot - world) < query_.avoidRadius)
                return;
        }
        score_ = score;
        index_ = index;
        point_ = world;
    }
    float score() const { return score_; }
    std::optional<Vec3> point() const { return point_; }

  private:
    const DirtFinder::Query& query_;
    float score_ = std::numeric_limits<float>::max();
    std::size_t index_ = std::numeric_limits<std::size_t>::max();
    std::optional<Vec3> point_;
};

float largest(const Vec3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

}  // namespace

std::optional<Vec3> DirtFinder::nearestByEveryPoint(const Query& query, Effort* effort) {
    Effort spent;
    Best best(query);
    if (query.map && query.texels) {
        const std::vector<Point>& points = query.map->points();
        for (std::size_t i = 0; i < points.size(); ++i)
            best.offer(points[i], i, spent);
    }
    if (effort)
        *effort = spent;
    return best.point();
}

std::optional<Vec3> DirtFinder::nearest(const Query& query, Effort* effort) {
    if (!query.map || !query.texels)
        return std::nullopt;
    // The walk measures in the mesh's space. A world distance |M d| (M the matrix's linear
    // part, d a local offset) is at least sqrt(sum of g_i d_i^2), g_i = G_ii minus the
    // off-diagonal row sum of G = M^T M: exact for a rotation with a scale per axis, and a
    // lower bound for any matrix (a sheared one merely reads more cells).
    const glm::dmat4 toWorld(query.localToWorld);
    const glm::dmat3 linear(toWorld);
    const glm::dmat3 metric = glm::transpose(linear) * linear;
    Vec3 axisScale{0.0f};
    for (int i = 0; i < 3; ++i) {
        double g = metric[i][i];
        for (int j = 0; j < 3; ++j)
            g -= j == i ? 0.0 : std::abs(metric[j][i]);
        axisScale[i] = static_cast<float>(std::sqrt(std::max(g, 0.0)) * (1.0 - 1e-6));
    }
    const glm::dvec4 local = glm::inverse(toWorld) * glm::dvec4(glm::dvec3(query.near), 1.0);
    const Vec3 centre{static_cast<float>(local.x), static_cast<float>(local.y),
                      static_cast<float>(local.z)};
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(centre.z))
        return nearestByEveryPoint(query, effort);

    // The world points and their distances are rounded to floats: a bound rules a cell out
    // only when it passes the best distance by a margin far wider than that rounding.
    const float margin =
        1e-4f * (1.0f + largest(query.near) + largest(Vec3(query.localToWorld[3])));
    Effort spent;
    Best best(query);
    auto mayHoldBetter = [&](float near) {
        return !best.point() || near - (margin + 1e-4f * best.score()) <= best.score();
    };
    const Point* first = query.map->points().data();
    query.map->forEachCellOutward(
        centre, axisScale, mayHoldBetter, [&](const Point* begin, const Point* end, float near) {
            if (!mayHoldBetter(near))
                return;
            for (const Point* p = begin; p != end; ++p)
                best.offer(*p, static_cast<std::size_t>(p - first), spent);
        });
    if (effort)
        *effort = spent;
    return best.point();
}

}  // namespace app
