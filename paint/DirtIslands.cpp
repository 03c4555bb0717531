/*
 * Works in two stages. The constructor flood-fills the shrunk mask once, leaving an island index
 * per texel in labels_ and a texel count per island in sizes_; label() and islands() then only
 * read these. islands() carries each surface point of the full texture back to its shrunk texel,
 * averages the points of each island, and goes over them again to pick the real point closest to
 * that average.
 */
#include "paint/DirtIslands.h"

#include <limits>

#include "paint/TexelSurfaceMap.h"

namespace paint {

DirtIslands::DirtIslands(std::span<const std::uint8_t> rgba, int width, int height,
                         int minimumAlpha) {
    // A bad size or a buffer that is too short leaves the object empty: no islands, and since
    // width_ and height_ stay 0, label() answers -1 everywhere.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return;
    width_ = width;
    height_ = height;
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // -1 stands for both "not dirty" and "not visited yet"; the fill tells them apart by testing
    // the alpha again.
    labels_.assign(n, -1);
    auto dirty = [&](std::size_t i) { return static_cast<int>(rgba[i * 4 + 3]) >= minimumAlpha; };
    std::vector<std::size_t> stack;
    for (std::size_t start = 0; start < n; ++start) {
        if (labels_[start] >= 0 || !dirty(start))
            continue;
        // The size is appended only after the fill ends, so the current count is this island's
        // index. Indices follow the row-by-row scan for each island's first texel.
        const int island = static_cast<int>(sizes_.size());
        int size = 0;
        // Texels are labelled when pushed, not when popped, so none enters the stack twice and the
        // size counts each once.
        labels_[start] = island;
        stack.push_back(start);
        while (!stack.empty()) {
            const std::size_t i = stack.back();
            stack.pop_back();
            ++size;
            const int x = static_cast<int>(i % static_cast<std::size_t>(width));
            const int y = static_cast<int>(i / static_cast<std::size_t>(width));
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                        continue;
                    const std::size_t j = static_cast<std::size_t>(ny) * width + nx;
                    if (labels_[j] < 0 && dirty(j)) {
                        labels_[j] = island;
                        stack.push_back(j);
                    }
                }
            }
        }
        sizes_.push_back(size);
    }
}

int DirtIslands::label(int x, int y) const {
    // This test also protects the empty object, whose labels_ has no element to read.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return -1;
    return labels_[static_cast<std::size_t>(y) * width_ + x];
}

std::vector<DirtIslands::Island> DirtIslands::islands(const TexelSurfaceMap& map) const {
    std::vector<Island> out(sizes_.size());
    for (std::size_t i = 0; i < sizes_.size(); ++i)
        out[i].texels = sizes_[i];
    // A map smaller than the readback would make a ratio below 0 and the divisions further down
    // would fail, so the islands go out with their sizes but no point.
    if (sizes_.empty() || map.width() < width_ || map.height() < height_)
        return out;
    const int ratioX = map.width() / width_;
    const int ratioY = map.height() / height_;
    // The island of a full texel through two small tables (the shrunk column of each full
    // column, the first label of each full row's shrunk row), worked out once per point and
    // kept for the second pass.
    std::vector<int> column(static_cast<std::size_t>(map.width()), -1);
    // With 1024 full columns over 256 shrunk ones the ratio is 4, so column 1023 maps to 255. With
    // 10 over 4 the ratio is 2, and columns 8 and 9 would map past the end, so they stay -1.
    for (int x = 0; x < map.width(); ++x) {
        if (x / ratioX < width_)
            column[static_cast<std::size_t>(x)] = x / ratioX;
    }
    // Holds the row already multiplied by width_, so adding the column gives the label index
    // directly.
    std::vector<int> rowStart(static_cast<std::size_t>(map.height()), -1);
    for (int y = 0; y < map.height(); ++y) {
        if (y / ratioY < height_)
            rowStart[static_cast<std::size_t>(y)] = (y / ratioY) * width_;
    }
    const auto fullWidth = static_cast<std::uint32_t>(map.width());
    const auto fullRows = static_cast<std::uint32_t>(map.height());
    const std::vector<TexelSurfaceMap::SurfaceTexel>& points = map.points();
    std::vector<int> islandOfPoint(points.size(), -1);
    // First the mean of each island's surface points, then the point nearest it.
    std::vector<glm::dvec3> sums(sizes_.size(), glm::dvec3{0.0});
    std::vector<std::size_t> counts(sizes_.size(), 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::uint32_t texel = points[i].texel;
        const std::uint32_t y = texel / fullWidth;
        if (y >= fullRows)
            continue;
        const int x = column[texel - y * fullWidth];
        const int first = rowStart[y];
        if (x < 0 || first < 0)
            continue;
        const int island = labels_[static_cast<std::size_t>(first + x)];
        if (island < 0)
            continue;
        islandOfPoint[i] = island;
        sums[static_cast<std::size_t>(island)] += glm::dvec3(points[i].point);
        ++counts[static_cast<std::size_t>(island)];
    }
    std::vector<engine::Vec3> means(sizes_.size(), engine::Vec3{0.0f});
    for (std::size_t k = 0; k < sizes_.size(); ++k) {
        if (counts[k] > 0)
            means[k] = engine::Vec3(sums[k] / static_cast<double>(counts[k]));
    }
    // Starting at infinity lets the first point of an island win; on equal distances the earlier
    // point is kept. Squared distances are enough for comparing.
    std::vector<float> best(sizes_.size(), std::numeric_limits<float>::infinity());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int island = islandOfPoint[i];
        if (island < 0)
            continue;
        const auto k = static_cast<std::size_t>(island);
        const engine::Vec3 d = points[i].point - means[k];
        const float distance = glm::dot(d, d);
        if (distance < best[k]) {
            best[k] = distance;
            out[k].point = points[i].point;
            out[k].hasPoint = true;
        }
    }
    return out;
}

}  // namespace paint
