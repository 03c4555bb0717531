/*
 * Samples the physics world once into a square grid of free and blocked cells, then answers
 * questions about places and routes from that grid alone. path tries the straight line first,
 * falls back to A* over the cells, and then removes the waypoints it can do without. Positions are
 * treated as flat: heights passed in are ignored and returned points have y 0. Objects that move
 * after construction are not noticed.
 */
#include "app/play/WalkGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "engine/physics/PhysicsWorld.h"

namespace app {

using engine::Vec3;

// The default half size of 14 gives 28 / 0.25 = 112 cells a side.
WalkGrid::WalkGrid(engine::PhysicsWorld& physics, const Body& body, float halfSize)
    : half_(halfSize), side_(static_cast<int>(std::ceil(2.0f * halfSize / kCell))) {
    blocked_.assign(static_cast<std::size_t>(side_ * side_), false);
    // The part of the body above what it steps over, a little wider than it is.
    const float lift = body.radius + body.stepOffset + 0.05f;
    // With the default body, lift is 0.35 + 0.3 + 0.05 = 0.7 and top is 1.45. The test capsule has
    // radius 0.4, so its lowest point is at 0.3, just the step height: the ground and low kerbs do
    // not block a cell. The max keeps top from falling below lift for a short body.
    const float top = std::max(body.height - body.radius, lift);
    for (int z = 0; z < side_; ++z) {
        for (int x = 0; x < side_; ++x) {
            const Vec3 c = centre(x, z);
            blocked_[static_cast<std::size_t>(index(x, z))] =
                !physics
                     .overlapCapsule(c + Vec3{0, lift, 0}, c + Vec3{0, top, 0}, body.radius + 0.05f,
                                     body.layers)
                     .empty();
        }
    }
}

// x and z are filled in even when the point lies outside, and nearestFree depends on that. floor
// is needed because a plain cast would round -0.4 to cell 0. For x = 1.1 the cell is 15.1 / 0.25 =
// 60.4, so 60, whose centre is 1.125.
bool WalkGrid::cellOf(const Vec3& at, int& x, int& z) const {
    x = static_cast<int>(std::floor((at.x + half_) / kCell));
    z = static_cast<int>(std::floor((at.z + half_) / kCell));
    return x >= 0 && z >= 0 && x < side_ && z < side_;
}

Vec3 WalkGrid::centre(int x, int z) const {
    return Vec3{-half_ + (static_cast<float>(x) + 0.5f) * kCell, 0.0f,
                -half_ + (static_cast<float>(z) + 0.5f) * kCell};
}

// Cells outside the grid count as blocked, so callers may pass any neighbour without checking
// bounds.
bool WalkGrid::freeCell(int x, int z) const {
    return x >= 0 && z >= 0 && x < side_ && z < side_ &&
           !blocked_[static_cast<std::size_t>(index(x, z))];
}

bool WalkGrid::free(const Vec3& at) const {
    int x = 0;
    int z = 0;
    return cellOf(at, x, z) && freeCell(x, z);
}

std::optional<Vec3> WalkGrid::nearestFree(const Vec3& at, float searchRadius) const {
    if (free(at))
        return Vec3{at.x, 0.0f, at.z};
    int cx = 0;
    int cz = 0;
    // The result is ignored on purpose: from a point off the grid the search can still reach cells
    // inside it.
    cellOf(at, cx, cz);
    // A radius of 1.5 gives a reach of 6 cells each way. That is a square, so the distance test
    // below trims its corners.
    const int reach = static_cast<int>(std::ceil(searchRadius / kCell));
    std::optional<Vec3> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (int dz = -reach; dz <= reach; ++dz) {
        for (int dx = -reach; dx <= reach; ++dx) {
            if (!freeCell(cx + dx, cz + dz))
                continue;
            const Vec3 c = centre(cx + dx, cz + dz);
            const float d = glm::length(Vec3{c.x - at.x, 0.0f, c.z - at.z});
            if (d < bestDistance && d <= searchRadius) {
                bestDistance = d;
                best = c;
            }
        }
    }
    return best;
}

bool WalkGrid::clearLine(const Vec3& a, const Vec3& b) const {
    const Vec3 d{b.x - a.x, 0.0f, b.z - a.z};
    // Samples lie at most half a cell apart, both ends included: 1 m takes 8 steps and 9 points.
    // At least one step avoids dividing by zero when a and b coincide.
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(d) / (kCell * 0.5f))));
    for (int i = 0; i <= steps; ++i) {
        if (!free(a + d * (static_cast<float>(i) / static_cast<float>(steps))))
            return false;
    }
    return true;
}

std::vector<Vec3> WalkGrid::path(const Vec3& from, const Vec3& to) const {
    // A body pressed against something stands where the grid, a little wider than the body,
    // counts as blocked: step out to the nearest free place first.
    if (!free(from)) {
        const auto out = nearestFree(from, 1.5f);
        if (!out)
            return {};
        // Recurses only once, since nearestFree returns a free place.
        std::vector<Vec3> way = path(*out, to);
        if (way.empty())
            return {};
        way.insert(way.begin(), *out);
        return way;
    }
    int sx = 0, sz = 0, gx = 0, gz = 0;
    if (!cellOf(from, sx, sz) || !cellOf(to, gx, gz) || !freeCell(gx, gz))
        return {};
    const Vec3 goal{to.x, 0.0f, to.z};
    // This also settles two points in the same free cell, so the search below has a start that
    // differs from its goal.
    if (clearLine(from, to))
        return {goal};
    // A* over the 8 neighbours; the start may be a blocked cell (the body stands against a
    // wall), the rest of the way may not.
    const std::size_t n = blocked_.size();
    std::vector<float> cost(n, std::numeric_limits<float>::max());
    std::vector<int> previous(n, -1);
    using Entry = std::pair<float, int>;
    // greater puts the lowest estimate on top. Entries are not updated in place; a cell whose cost
    // drops is pushed again, and the outdated entry finds nothing to improve when popped.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    auto heuristic = [&](int x, int z) {
        return std::hypot(static_cast<float>(x - gx), static_cast<float>(z - gz));
    };
    const int start = index(sx, sz);
    cost[static_cast<std::size_t>(start)] = 0.0f;
    open.push({heuristic(sx, sz), start});
    const int goalIndex = index(gx, gz);
    bool found = false;
    while (!open.empty()) {
        const int current = open.top().second;
        open.pop();
        // Tested on leaving the queue, not on first being reached, as a cheaper way may still be
        // waiting.
        if (current == goalIndex) {
            found = true;
            break;
        }
        const int x = current % side_;
        const int z = current / side_;
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dz == 0) || !freeCell(x + dx, z + dz))
                    continue;
                // No cutting corners between two blocked cells.
                if (dx != 0 && dz != 0 && (!freeCell(x + dx, z) || !freeCell(x, z + dz)))
                    continue;
                const int next = index(x + dx, z + dz);
                // Costs are in cells, like the heuristic. A diagonal gets this far only if both
                // cells beside it are free.
                const float step = (dx != 0 && dz != 0) ? 1.4142f : 1.0f;
                const float c = cost[static_cast<std::size_t>(current)] + step;
                if (c < cost[static_cast<std::size_t>(next)]) {
                    cost[static_cast<std::size_t>(next)] = c;
                    previous[static_cast<std::size_t>(next)] = current;
                    open.push({c + heuristic(x + dx, z + dz), next});
                }
            }
        }
    }
    if (!found)
        return {};
    std::vector<Vec3> cells;
    // Follows the links back from the goal and leaves out the start, where the walk already is.
    for (int c = goalIndex; c != start && c >= 0; c = previous[static_cast<std::size_t>(c)])
        cells.push_back(centre(c % side_, c / side_));
    std::reverse(cells.begin(), cells.end());
    if (!cells.empty())
        cells.back() = goal;
    // Straighten: from each point, jump to the farthest point in plain view.
    std::vector<Vec3> way;
    Vec3 at{from.x, 0.0f, from.z};
    std::size_t i = 0;
    while (i < cells.size()) {
        // The next cell is the fallback when nothing farther is in view, so each round advances by
        // at least one. With five cells and i = 0, the loop tries 4, 3, 2, 1; if 3 is visible, 1
        // and 2 are dropped and i becomes 4.
        std::size_t far = i;
        for (std::size_t j = cells.size(); j-- > i + 1;) {
            if (clearLine(at, cells[j])) {
                far = j;
                break;
            }
        }
        way.push_back(cells[far]);
        at = cells[far];
        i = far + 1;
    }
    return way;
}

}  // namespace app
