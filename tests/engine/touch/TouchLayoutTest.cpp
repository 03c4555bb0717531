// Where the controls sit: sizes follow the screen's shorter side, everything stays on screen
// and clear of each other.

#include "engine/touch/TouchLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// The move stick is left out on purpose: the tests want these four circles outside the stick zone,
// while the stick's resting circle must lie inside it.
std::vector<TouchCircle> buttons(const TouchLayout& l) {
    return {l.spray, l.rotate, l.nozzle, l.preview};
}

// Three screens separate the two influences: doubling both sides (720 to 1440) must double the
// sizes, while widening alone (1280 to 2400 at height 720) must leave them as they were.
TEST(TouchLayoutTest, SizesScaleWithTheShorterSide) {
    const TouchLayout small = TouchLayout::forScreen(1280, 720);
    const TouchLayout big = TouchLayout::forScreen(2560, 1440);
    const TouchLayout wide = TouchLayout::forScreen(2400, 720);
    EXPECT_FLOAT_EQ(big.spray.radius, 2.0f * small.spray.radius);
    EXPECT_FLOAT_EQ(big.stickRest.radius, 2.0f * small.stickRest.radius);
    EXPECT_FLOAT_EQ(big.knobRadius, 2.0f * small.knobRadius);
    // A wider screen of the same height keeps the sizes; the buttons follow the right edge.
    EXPECT_FLOAT_EQ(wide.spray.radius, small.spray.radius);
    // A fixed distance from the right edge means the centre moves by the full gain in width, here
    // 1120 pixels.
    EXPECT_FLOAT_EQ(wide.spray.center.x - small.spray.center.x, 2400.0f - 1280.0f);
    EXPECT_FLOAT_EQ(wide.stickRest.center.x, small.stickRest.center.x);
    // The zone is a share of the width and not of the shorter side, so it grows to 960 pixels here
    // although the stick itself neither moves nor grows.
    EXPECT_FLOAT_EQ(wide.stickZoneRight, 0.4f * 2400.0f);
}

class LayoutScreens : public ::testing::TestWithParam<std::pair<int, int>> {};

// Runs once per screen size in the list below and checks the whole circles, not just their
// centres.
TEST_P(LayoutScreens, ControlsAreOnScreenApartAndOutOfTheStickZone) {
    const auto [w, h] = GetParam();
    const TouchLayout l = TouchLayout::forScreen(w, h);
    const auto onScreen = [&](const TouchCircle& c) {
        return c.center.x - c.radius >= 0.0f && c.center.x + c.radius <= static_cast<float>(w) &&
               c.center.y - c.radius >= 0.0f && c.center.y + c.radius <= static_cast<float>(h);
    };
    EXPECT_TRUE(onScreen(l.stickRest));
    EXPECT_TRUE(l.inStickZone(l.stickRest.center));
    const auto all = buttons(l);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_TRUE(onScreen(all[i])) << "button " << i;
        // The zone is on the left in this layout, so a button's leftmost point is the one that
        // could reach into it.
        EXPECT_FALSE(l.inStickZone(all[i].center - Vec2{all[i].radius, 0.0f})) << "button " << i;
        // Above the bottom row the gameplay UI keeps for its nozzle buttons.
        EXPECT_GT(all[i].center.y - all[i].radius, 0.18f * l.shorterSide) << "button " << i;
        // Starting at i + 1 compares each pair once and never a circle with itself. The comparison
        // is strict, so circles that merely touch fail too.
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_GT(glm::length(all[i].center - all[j].center), all[i].radius + all[j].radius)
                << "buttons " << i << " and " << j;
    }
}

// The list includes a very small screen and a portrait one, where the width is the shorter side.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutScreens,
                         ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080},
                                           std::pair{800, 600}, std::pair{320, 180},
                                           std::pair{720, 1280}),
                         [](const auto& info) {
                             // GoogleTest needs unique parameter names made of letters and digits,
                             // which "1280x720" satisfies.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

TEST(TouchLayoutTest, TheLeftHandedLayoutIsTheRightHandedOneMirrored) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        SCOPED_TRACE(w);
        const TouchLayout r = TouchLayout::forScreen(w, h);
        const TouchLayout l = TouchLayout::forScreen(w, h, true);
        const float width = static_cast<float>(w);
        const std::vector<std::pair<TouchCircle, TouchCircle>> pairs = {{r.stickRest, l.stickRest},
                                                                        {r.spray, l.spray},
                                                                        {r.rotate, l.rotate},
                                                                        {r.nozzle, l.nozzle},
                                                                        {r.preview, l.preview}};
        for (const auto& [a, b] : pairs) {
            // Mirroring maps x to width - x, so a centre 100 pixels from the left edge ends up 100
            // from the right; height and radius stay.
            EXPECT_FLOAT_EQ(b.center.x, width - a.center.x);
            EXPECT_FLOAT_EQ(b.center.y, a.center.y);
            EXPECT_FLOAT_EQ(b.radius, a.radius);
        }
        EXPECT_TRUE(l.inStickZone(l.stickRest.center));
        // The zone has to move along with the stick: the right-handed resting place no longer
        // counts as stick area.
        EXPECT_FALSE(l.inStickZone(r.stickRest.center));
        // With the zone on the right, the point to test is the button's rightmost one, hence plus
        // the radius where the right-handed test subtracts it.
        for (const TouchCircle& c : buttons(l))
            EXPECT_FALSE(l.inStickZone(c.center + Vec2{c.radius, 0.0f}));
    }
}

// Each side is raised to at least 1, so the sizes derived from the shorter side stay above zero.
TEST(TouchLayoutTest, AnEmptyScreenStillGivesAUsableLayout) {
    const TouchLayout l = TouchLayout::forScreen(0, 0);
    EXPECT_EQ(l.width, 1);
    EXPECT_EQ(l.height, 1);
    EXPECT_GT(l.spray.radius, 0.0f);
}

}  // namespace
}  // namespace engine
