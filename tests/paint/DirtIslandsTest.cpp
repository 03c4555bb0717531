// The islands of a shrunk dirt readback and their surface points against a plain reference
// that looks every point's island up through label() and measures from each island's mean.

#include "paint/DirtIslands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "TexelSurfaceMapFixture.h"
#include "paint/TexelSurfaceMap.h"

namespace paint::test {
namespace {

// Works in two passes over the map's points: the first sums the points of each island to get its
// mean, the second keeps the point nearest to that mean. Only point and hasPoint are filled in; an
// island that no surface point falls on keeps hasPoint as it was constructed.
std::vector<DirtIslands::Island> referenceIslands(const DirtIslands& islands,
                                                  const TexelSurfaceMap& map, int width,
                                                  int height) {
    std::vector<DirtIslands::Island> out(static_cast<std::size_t>(islands.count()));
    // Whole-number division: 100 over 30 gives 3, so mask columns 90 to 99 become readback columns
    // 30 to 33, past the last one, 29.
    const int ratioX = map.width() / width;
    const int ratioY = map.height() / height;
    // Texels are numbered row by row. In a 256 wide map with ratio 4, texel 1030 is column 6 of
    // row 4, which lies in readback cell (1, 1). A negative label means the point belongs to no
    // island.
    auto islandOf = [&](std::uint32_t texel) {
        const int x = static_cast<int>(texel % static_cast<std::uint32_t>(map.width())) / ratioX;
        const int y = static_cast<int>(texel / static_cast<std::uint32_t>(map.width())) / ratioY;
        return islands.label(x, y);
    };
    std::vector<glm::dvec3> sums(out.size(), glm::dvec3{0.0});
    std::vector<std::size_t> counts(out.size(), 0);
    for (const auto& e : map.points()) {
        const int k = islandOf(e.texel);
        if (k >= 0) {
            sums[static_cast<std::size_t>(k)] += glm::dvec3(e.point);
            ++counts[static_cast<std::size_t>(k)];
        }
    }
    // Starting at infinity lets the first point of an island win, and the strict comparison below
    // keeps the earlier point in map order on a tie.
    std::vector<float> best(out.size(), std::numeric_limits<float>::infinity());
    for (const auto& e : map.points()) {
        const int k = islandOf(e.texel);
        if (k < 0)
            continue;
        const auto i = static_cast<std::size_t>(k);
        // The count cannot be zero here, since this same point was counted in the first pass. The
        // mean is taken in double and narrowed to float only for the distance.
        const engine::Vec3 d = e.point - engine::Vec3(sums[i] / static_cast<double>(counts[i]));
        if (glm::dot(d, d) < best[i]) {
            best[i] = glm::dot(d, d);
            out[i].point = e.point;
            out[i].hasPoint = true;
        }
    }
    return out;
}

struct IslandsCase {
    std::string name;
    int fullSide;    // the map's texture
    int shrunkSide;  // the readback's
    int spots;       // dirty blobs dropped on a clean readback
};

TEST(DirtIslands, EachIslandGetsTheSurfacePointOfItsTexelsNearestTheirMean) {
    const std::vector<IslandsCase> cases{
        {"readback a quarter of the mask's side", 256, 64, 12},
        {"readback the mask's size", 64, 64, 6},
        {"odd sizes, a third", 99, 33, 8},
        {"mask not a whole multiple of the readback", 100, 30, 8},
    };
    for (const IslandsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto map = TexelSurfaceMap::build(*boxMesh(), c.fullSide, c.fullSide);
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(c.shrunkSide * c.shrunkSide) * 4,
                                       0);
        // A fixed seed per case and plain remainders instead of a distribution, whose results
        // differ between standard libraries, give the same blobs on each run.
        std::mt19937 random(static_cast<unsigned>(c.fullSide));
        for (int s = 0; s < c.spots; ++s) {
            const int cx = static_cast<int>(random() % static_cast<unsigned>(c.shrunkSide));
            const int cy = static_cast<int>(random() % static_cast<unsigned>(c.shrunkSide));
            for (int y = cy - 2; y <= cy + 2; ++y) {
                for (int x = cx - 2; x <= cx + 2; ++x) {
                    // Clips the 5 by 5 blob at the borders; without the test, x = -1 would write
                    // into the end of the row before. Only the alpha byte is set, from 100 to 255,
                    // which falls on both sides of the 128 passed to DirtIslands.
                    if (x >= 0 && y >= 0 && x < c.shrunkSide && y < c.shrunkSide)
                        rgba[static_cast<std::size_t>(y * c.shrunkSide + x) * 4 + 3] =
                            static_cast<std::uint8_t>(100 + random() % 156);
                }
            }
        }
        const DirtIslands islands(rgba, c.shrunkSide, c.shrunkSide, 128);
        // With a single island a mix-up between islands could not show.
        ASSERT_GT(islands.count(), 1);
        const std::vector<DirtIslands::Island> found = islands.islands(*map);
        const std::vector<DirtIslands::Island> expected =
            referenceIslands(islands, *map, c.shrunkSide, c.shrunkSide);
        ASSERT_EQ(found.size(), expected.size());
        int withPoints = 0;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_GT(found[i].texels, 0) << i;
            EXPECT_EQ(found[i].hasPoint, expected[i].hasPoint) << i;
            // Compared exactly, because both sides should pick the same stored point rather than
            // compute a new one.
            EXPECT_EQ(found[i].point, expected[i].point) << i;
            withPoints += found[i].hasPoint ? 1 : 0;
        }
        // Keeps the case from passing merely because both sides found no points.
        EXPECT_GT(withPoints, 0);
    }
}

}  // namespace
}  // namespace paint::test
