/*
 * Checks that a texture keeps one changed region for the renderer and a separate one for each
 * added tracker. A mark grows them all, while taking a region empties just the one taken, so
 * consumers can read at their own pace. Regions are half-open boxes, and the fixture empties all
 * three before each test.
 */
#include <gtest/gtest.h>

#include "engine/render/Texture.h"

namespace paint::test {
namespace {

using Region = engine::Texture::Region;

// The renderer's region and two consumers' trackers on one 32 x 16 texture, all taken empty.
class TextureChangeTracking : public ::testing::Test {
  protected:
    void SetUp() override {
        // A new tracker starts with the whole texture, so without the takes below every later mark
        // would vanish in a full region.
        first = texture.addChangeTracker();
        second = texture.addChangeTracker();
        texture.takeChangedRegion();
        texture.takeChangedRegion(first);
        texture.takeChangedRegion(second);
    }
    engine::Texture texture{32, 16};
    int first = 0;
    int second = 0;
};

TEST_F(TextureChangeTracking, ANewTrackerStartsWithTheWholeTexture) {
    const int third = texture.addChangeTracker();
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(texture.changedRegion(third), (Region{0, 0, 32, 16}));
    EXPECT_TRUE(texture.changedRegion(first).empty());
    EXPECT_TRUE(texture.changedRegion().empty());
}

TEST_F(TextureChangeTracking, MarksGrowEveryRegionAsABoundingBoxClippedToTheTexture) {
    texture.markChanged(2, 3, 5, 4);
    texture.markChanged(20, 1, 40, 2);  // clipped at the right edge
    texture.markChanged(7, 7, 7, 9);    // empty: no change
    // The union of (2, 3, 5, 4) and the clipped (20, 1, 32, 2). Had the empty mark been joined in,
    // y1 would be 9.
    const Region expected{2, 1, 32, 4};
    EXPECT_EQ(texture.changedRegion(), expected);
    EXPECT_EQ(texture.changedRegion(first), expected);
    EXPECT_EQ(texture.changedRegion(second), expected);
}

TEST_F(TextureChangeTracking, TakingOneRegionLeavesTheOthers) {
    texture.markChanged(1, 1, 3, 3);
    EXPECT_EQ(texture.takeChangedRegion(first), (Region{1, 1, 3, 3}));
    EXPECT_TRUE(texture.changedRegion(first).empty());
    texture.markChanged(10, 10, 12, 12);
    EXPECT_EQ(texture.takeChangedRegion(first), (Region{10, 10, 12, 12}));
    // This tracker was not taken between the marks, so it holds the box around both.
    EXPECT_EQ(texture.changedRegion(second), (Region{1, 1, 12, 12}));
    EXPECT_EQ(texture.takeChangedRegion(), (Region{1, 1, 12, 12}));  // the renderer's
    EXPECT_EQ(texture.changedRegion(second), (Region{1, 1, 12, 12}));
    EXPECT_TRUE(texture.changedRegion().empty());
}

TEST_F(TextureChangeTracking, ARemovedOrUnknownTrackerReportsTheWholeTexture) {
    texture.removeChangeTracker(first);
    texture.removeChangeTracker(first);  // twice: harmless
    texture.removeChangeTracker(999);    // unknown: harmless
    EXPECT_EQ(texture.changeTrackerCount(), 1);
    // An id without a tracker falls back to the whole texture: its user redoes too much rather
    // than missing a change.
    EXPECT_EQ(texture.takeChangedRegion(first), (Region{0, 0, 32, 16}));
    EXPECT_EQ(texture.changedRegion(999), (Region{0, 0, 32, 16}));
    texture.markChanged(0, 0, 1, 1);
    EXPECT_EQ(texture.changedRegion(second), (Region{0, 0, 1, 1}));
}

TEST_F(TextureChangeTracking, FillMarksEverything) {
    texture.fill(1, 2, 3, 4);
    EXPECT_EQ(texture.changedRegion(first), (Region{0, 0, 32, 16}));
    EXPECT_EQ(texture.changedRegion(), (Region{0, 0, 32, 16}));
}

}  // namespace
}  // namespace paint::test
