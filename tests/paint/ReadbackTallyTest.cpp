/*
 * Tests a tally that counts the texels whose alpha reaches a threshold and keeps the pixels it
 * counted. Buffers go in through takeAll or, with the area that changed, through takeChanged, and
 * the resulting count is compared with hand-worked numbers or a plain full scan. The threshold is
 * set before the first buffer is taken. Further tests show when the given area is believed, when
 * it is passed over for a full count, and that the buffer stays in place while its length does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "paint/ReadbackTally.h"

namespace paint::test {
namespace {

using Region = engine::Texture::Region;

constexpr int kWidth = 8;
constexpr int kHeight = 6;

// Colour bytes are a fixed 9, so the texels differ only in alpha. Values must lie in 0 to 255,
// since the cast to a byte would wrap larger ones.
std::vector<std::uint8_t> withAlphas(const std::vector<int>& alphas) {
    std::vector<std::uint8_t> out;
    for (int a : alphas) {
        out.insert(out.end(), {9, 9, 9, static_cast<std::uint8_t>(a)});
    }
    return out;
}

// Starts at byte 3 and steps by 4, so it reads alphas alone. It holds no state between calls,
// which makes it a reference for the running count.
int countAtLeast(const std::vector<std::uint8_t>& rgba, float threshold) {
    int count = 0;
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        count += static_cast<float>(rgba[i]) >= threshold ? 1 : 0;
    return count;
}

TEST(ReadbackTallyTest, CountsAlphasAtOrAboveTheThreshold) {
    struct Case {
        float threshold;
        int count;
    };
    const auto rgba = withAlphas({0, 127, 128, 255, 200});
    // 127.5 parts 127 from 128, leaving 128, 200 and 255. The comparison is inclusive, so 255
    // still counts at 255.0, while 256.0 is above any byte. No comparison with NAN holds, so that
    // row expects 0.
    for (const Case c : {Case{127.5f, 3}, Case{0.0f, 5}, Case{255.0f, 1}, Case{256.0f, 0},
                         Case{-3.0f, 5}, Case{NAN, 0}}) {
        ReadbackTally tally;
        tally.setThreshold(c.threshold);
        tally.takeAll(rgba);
        EXPECT_EQ(tally.count(), c.count) << c.threshold;
    }
}

TEST(ReadbackTallyTest, CountingTheChangedAreaMatchesCountingEverything) {
    // A fixed seed makes a failing round repeatable.
    std::mt19937 rng(21);
    auto value = [&rng] { return static_cast<std::uint8_t>(rng() % 256); };
    std::vector<std::uint8_t> rgba(kWidth * kHeight * 4);
    for (std::uint8_t& v : rgba)
        v = value();
    ReadbackTally tally;
    tally.setThreshold(127.5f);
    tally.takeAll(rgba);
    for (int round = 0; round < 50; ++round) {
        const int x0 = static_cast<int>(rng() % kWidth);
        const int y0 = static_cast<int>(rng() % kHeight);
        // The far corner is exclusive. With x0 = 7 the remainder is taken by 1, giving x1 = 8, so
        // an area is never empty and never passes the edge.
        const Region area{x0, y0, x0 + 1 + static_cast<int>(rng() % (kWidth - x0)),
                          y0 + 1 + static_cast<int>(rng() % (kHeight - y0))};
        for (int y = area.y0; y < area.y1; ++y) {
            for (int x = area.x0; x < area.x1; ++x)
                rgba[static_cast<std::size_t>(y * kWidth + x) * 4 + 3] = value();
        }
        tally.takeChanged(rgba, kWidth, area);
        // Stops at the first mismatch, because a wrong running count would carry over into the
        // following rounds.
        ASSERT_EQ(tally.count(), countAtLeast(rgba, 127.5f)) << "round " << round;
        ASSERT_EQ(*tally.texels(), rgba);
    }
}

TEST(ReadbackTallyTest, ChangesOutsideTheAreaAreLeftUncounted) {
    // The area is a promise: a tally trusting it counts only there.
    auto rgba = withAlphas(std::vector<int>(kWidth * kHeight, 0));
    ReadbackTally tally;
    tally.setThreshold(1.0f);
    tally.takeAll(rgba);
    rgba[3] = 255;                         // (0, 0): outside the area
    rgba[(1 * kWidth + 2) * 4 + 3] = 255;  // (2, 1): inside
    tally.takeChanged(rgba, kWidth, {2, 1, 3, 2});
    // A full count would find 2 here, so 1 shows that only the area was looked at.
    EXPECT_EQ(tally.count(), 1);
}

TEST(ReadbackTallyTest, CountsInFullWhenTheAreaCannotBeTrusted) {
    struct Case {
        const char* why;
        int width;
        Region area;
        bool recount;
        float threshold;
        std::size_t length;
    };
    const std::size_t length = kWidth * kHeight * 4;
    // Each row spoils one condition for trusting the area. The last halves both width and length:
    // 4 by 6 texels, so 24 are expected instead of 48.
    const Case cases[] = {
        {"area past the right edge", kWidth, {0, 0, kWidth + 1, 1}, false, 1.0f, length},
        {"area past the top", kWidth, {0, 0, 1, kHeight + 1}, false, 1.0f, length},
        {"negative corner", kWidth, {-1, 0, 1, 1}, false, 1.0f, length},
        {"width not a row", 7, {0, 0, 1, 1}, false, 1.0f, length},
        {"no width", 0, {0, 0, 1, 1}, false, 1.0f, length},
        {"asked to recount", kWidth, {}, true, 1.0f, length},
        {"threshold changed", kWidth, {}, false, 2.0f, length},
        {"another length", kWidth / 2, {}, false, 1.0f, length / 2},
    };
    for (const Case& c : cases) {
        auto rgba = withAlphas(std::vector<int>(kWidth * kHeight, 0));
        ReadbackTally tally;
        tally.setThreshold(1.0f);
        tally.takeAll(rgba);
        rgba.resize(c.length);
        for (std::size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = 200;  // everything changed, whatever the area says
        if (c.recount)
            tally.recountNext();
        // Most rows set the same 1.0 again, which is no change. An alpha of 200 passes 2.0 as
        // well, so the expected count stays the full one.
        tally.setThreshold(c.threshold);
        tally.takeChanged(rgba, c.width, c.area);
        EXPECT_EQ(tally.count(), static_cast<int>(c.length / 4)) << c.why;
        EXPECT_EQ(*tally.texels(), rgba) << c.why;
    }
}

TEST(ReadbackTallyTest, KeepsItsBufferWhileTheLengthStays) {
    ReadbackTally tally;
    tally.setThreshold(1.0f);
    EXPECT_FALSE(tally.texels().has_value());
    tally.takeAll(withAlphas({1, 2, 3, 4}));
    const std::uint8_t* kept = tally.texels()->data();
    tally.takeChanged(withAlphas({0, 2, 3, 4}), 2, {0, 0, 1, 1});
    tally.takeAll(withAlphas({5, 6, 7, 8}));
    // Each buffer is 16 bytes long, so the address taken after the first one must still hold after
    // a partial and a full take.
    EXPECT_EQ(tally.texels()->data(), kept);
    EXPECT_EQ(tally.count(), 4);
    tally.clear();
    EXPECT_EQ(tally.count(), 0);
    EXPECT_FALSE(tally.texels().has_value());
}

}  // namespace
}  // namespace paint::test
