// The move stick's maths: dead zone, the unit circle, direction, running at the rim.

#include "engine/touch/TouchStick.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct StickCase {
    const char* name;
    Vec2 offset;
    Vec2 expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints it when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const StickCase& c, std::ostream* os) {
    *os << c.name << ": offset (" << c.offset.x << ", " << c.offset.y << ") gives (" << c.expected.x
        << ", " << c.expected.y << ")";
}

class StickValueTest : public ::testing::TestWithParam<StickCase> {};

TEST_P(StickValueTest, OffsetGivesTheValue) {
    const StickCase& c = GetParam();
    const Vec2 v = TouchStick::valueFor(c.offset, 100.0f, 0.15f);
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
    // The length must not exceed 1 even past the rim; the small margin allows for float rounding.
    EXPECT_LE(glm::length(v), 1.0f + 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StickValueTest,
    ::testing::Values(StickCase{"Centre", {0, 0}, {0, 0}},
                      StickCase{"InsideDeadZone", {10, -8}, {0, 0}},
                      StickCase{"AtDeadZoneEdge", {15, 0}, {0, 0}},
                      // Half way between the dead zone's edge and the rim.
                      StickCase{"HalfWay", {57.5f, 0}, {0.5f, 0}},
                      StickCase{"Diagonal", {30, 40}, {0.6f * 0.411765f, 0.8f * 0.411765f}},
                      StickCase{"RimRight", {100, 0}, {1, 0}},
                      StickCase{"RimDown", {0, -100}, {0, -1}},
                      StickCase{"BeyondRimIsClamped", {300, 0}, {1, 0}},
                      StickCase{"BeyondRimDiagonal", {-300, 300}, {-0.707107f, 0.707107f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TouchStickTest, DragFromTheLandingPointRunsAtTheRimAndStopsOnLift) {
    TouchStick stick;
    stick.setRadius(100.0f);
    stick.setDeadZone(0.15f);
    EXPECT_EQ(stick.value(), Vec2(0, 0));

    // The stick's origin is wherever the finger lands, so landing alone gives no movement.
    stick.begin({400, 300});
    EXPECT_TRUE(stick.active());
    EXPECT_EQ(stick.origin(), Vec2(400, 300));
    EXPECT_EQ(stick.value(), Vec2(0, 0));

    // 57.5 pixels from the origin gives (57.5 - 15) / 85 = 0.5, which is too little to run.
    stick.moveTo({400, 357.5f});  // up, half way out
    EXPECT_NEAR(stick.value().y, 0.5f, 1e-4f);
    EXPECT_NEAR(stick.value().x, 0.0f, 1e-4f);
    EXPECT_FALSE(stick.running());

    // The finger is 150 pixels out but the radius is 100, so the value stops at -1 and the knob at
    // x = 400 - 100 = 300.
    stick.moveTo({250, 300});  // beyond the rim to the left
    EXPECT_NEAR(stick.value().x, -1.0f, 1e-4f);
    EXPECT_TRUE(stick.running());
    // The knob stays on the rim.
    EXPECT_NEAR(stick.knob().x, 300.0f, 1e-3f);
    EXPECT_NEAR(stick.knob().y, 300.0f, 1e-3f);

    stick.end();
    EXPECT_FALSE(stick.active());
    EXPECT_FALSE(stick.running());
    EXPECT_EQ(stick.value(), Vec2(0, 0));
}

TEST(TouchStickTest, BadSizesGiveNoValueRatherThanNaN) {
    // A zero radius leaves nothing to scale by, so the expected value is exactly zero.
    EXPECT_EQ(TouchStick::valueFor({10, 10}, 0.0f, 0.15f), Vec2(0, 0));
    // An offset of 50 is half the radius, which lies inside a dead zone that reaches almost to the
    // rim.
    const Vec2 v = TouchStick::valueFor({50, 0}, 100.0f, 5.0f);  // dead zone clamped below 1
    EXPECT_FALSE(std::isnan(v.x));
    EXPECT_EQ(v, Vec2(0, 0));
}

}  // namespace
}  // namespace engine
