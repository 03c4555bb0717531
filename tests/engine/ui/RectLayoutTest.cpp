/*
 * Checks how anchors, pivots, sizes, parent rects, scale and the canvas factor combine into the
 * rects a RectTransform reports. The tests build a canvas and elements with the fixture's helpers
 * on its 800 x 600 screen, then read rect() in canvas units and screenRect() in pixels, with the
 * canvas's scale factor between the two. Coordinates start at the bottom-left and y grows upwards.
 * Fields, scales and the screen size are changed and the results read again with no frame run in
 * between, so layout has to be current at the moment it is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/services/LogCapture.h"
#include "engine/ui/CanvasScaler.h"

namespace engine::test {
namespace {

using RectLayout = UiFixture;

TEST_F(RectLayout, RootCanvasCoversTheScreen) {
    SceneObject& canvas = makeCanvas("Canvas");
    const auto* r = canvas.getComponent<RectTransform>();
    ASSERT_NE(r, nullptr);  // a canvas brings its own
    expectRect(r->rect(), {0, 0, 800, 600});
    // With no CanvasScaler one canvas unit is one pixel, so both rects agree.
    expectRect(r->screenRect(), {0, 0, 800, 600});
}

// One row of the fixed-size table. The single anchor serves as both minimum and maximum, so the
// parent adds nothing to the size.
struct AnchorCase {
    const char* what;
    Vec2 anchor;
    Vec2 pivot;
    Vec2 position;
    Vec2 size;
    Rect expected;  // canvas units, 800 x 600 canvas
};

// The rect's corner is anchor * parent size + position - pivot * size. For the inset top-right row
// that is 800 - 25 - 50 = 725 across and 600 - 25 - 50 = 525 up. A pivot may lie outside the rect:
// with pivot x 2 and width 10 the left edge lands at 400 - 20 = 380.
TEST_F(RectLayout, FixedSizeElementSitsAtItsAnchorByItsPivot) {
    const std::vector<AnchorCase> cases = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right, inset", {1, 1}, {1, 1}, {-25, -25}, {50, 50}, {725, 525, 50, 50}},
        {"centred on bottom-right", {1, 0}, {0.5f, 0.5f}, {0, 0}, {40, 40}, {780, -20, 40, 40}},
        {"hanging from top-left", {0, 1}, {0, 1}, {15, 0}, {200, 30}, {15, 570, 200, 30}},
        {"pivot off the rect", {0.5f, 0.5f}, {2, 0}, {0, 0}, {10, 10}, {380, 300, 10, 10}},
    };
    SceneObject& canvas = makeCanvas("Canvas");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& o = makeElement(c.what, canvas, c.anchor, c.position, c.size, c.pivot);
        expectRect(o.getComponent<RectTransform>()->rect(), c.expected);
    }
}

// Where the anchors are apart, the size is the parent's span between them plus sizeDelta, so a
// negative sizeDelta is an inset.
TEST_F(RectLayout, StretchedAnchorsSizeByTheParentPlusSizeDelta) {
    SceneObject& canvas = makeCanvas("Canvas");
    auto* full = makeElement("Full", canvas, {0, 0}, {0, 0}, {0, 0}).getComponent<RectTransform>();
    // makeElement puts both anchors on one point; they are spread here to make the element
    // stretch.
    full->setAnchors({0, 0}, {1, 1});
    expectRect(full->rect(), {0, 0, 800, 600});

    // Inset by 10 on each side horizontally and 20 vertically, nudged right by 5.
    full->sizeDelta = {-20, -40};
    full->anchoredPosition = {5, 0};
    // The width is 800 - 20 = 780. The centred pivot splits the missing 20 into 10 on each side,
    // and the nudge of 5 makes the left edge 15.
    expectRect(full->rect(), {15, 20, 780, 560});

    // A bar along the top: stretched across, 40 high, hanging from its top edge.
    auto* bar = makeElement("Bar", canvas, {0, 0}, {0, 0}, {0, 40}, {0.5f, 1})
                    .getComponent<RectTransform>();
    bar->setAnchors({0, 1}, {1, 1});
    // The vertical anchors coincide at the top, so sizeDelta alone gives the height. The pivot on
    // the top edge puts the bottom at 600 - 40 = 560.
    expectRect(bar->rect(), {0, 560, 800, 40});

    // Anchored to the right third.
    bar->setAnchors({2.0f / 3.0f, 0}, {1, 1});
    bar->sizeDelta = {0, 0};
    // The slack is wider because thirds have no exact float and the expected numbers are rounded.
    expectRect(bar->rect(), {533.333f, 0, 266.667f, 600}, 1e-2f);
}

TEST_F(RectLayout, NestedRectsFollowTheirParentsThroughPlainObjects) {
    SceneObject& canvas = makeCanvas("Canvas");
    SceneObject& panel = makeElement("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {400, 200}, {0, 0});
    // An object without a RectTransform passes the panel's rect through.
    SceneObject& group = rt.scene().createObject("Group", &panel.transform());
    group.transform().setLocalPosition({1000, 1000, 0});  // plays no part in UI layout
    // Its parent is the plain group, yet it must stretch over the panel's rect. If the group's
    // local position counted, every rect below it would be 1000 units off.
    SceneObject& inset = makeElement("Inset", group, {0, 0}, {0, 0}, {-20, -20});
    inset.getComponent<RectTransform>()->setAnchors({0, 0}, {1, 1});
    SceneObject& corner = makeElement("Corner", inset, {1, 1}, {-5, -5}, {30, 30}, {1, 1});

    expectRect(panel.getComponent<RectTransform>()->rect(), {400, 300, 400, 200});
    expectRect(inset.getComponent<RectTransform>()->rect(), {410, 310, 380, 180});
    // The inset's top-right corner is at (790, 490); going in by 5 and back by the size of 30
    // gives (755, 455).
    expectRect(corner.getComponent<RectTransform>()->rect(), {755, 455, 30, 30});

    // Moving the panel moves everything inside it.
    panel.getComponent<RectTransform>()->anchoredPosition = {-400, -300};
    expectRect(corner.getComponent<RectTransform>()->rect(), {355, 155, 30, 30});
}

// Scale and rotation act around the pivot, which stays at the canvas centre (400, 300) throughout;
// children inherit both.
TEST_F(RectLayout, TransformScaleAndRotationTurnTheRectAroundItsPivot) {
    SceneObject& canvas = makeCanvas("Canvas");
    SceneObject& panel = makeElement("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {100, 50});
    auto* r = panel.getComponent<RectTransform>();
    panel.transform().setLocalScale({2, 2, 1});
    expectRect(r->rect(), {300, 250, 200, 100});

    // A child at the panel's top-right corner moves out with the scale.
    SceneObject& dot = makeElement("Dot", panel, {1, 1}, {0, 0}, {10, 10});
    // The doubled panel's corner is at (500, 350). The dot is doubled too, so its 20 x 20 rect
    // starts 10 to the left of and below that corner.
    expectRect(dot.getComponent<RectTransform>()->rect(), {490, 340, 20, 20});

    // Back to scale 1, so that the turn alone accounts for the swapped width and height below.
    panel.transform().setLocalScale({1, 1, 1});
    panel.transform().setLocalEulerAngles({0, 0, 90});  // a quarter turn counter-clockwise
    expectRect(r->rect(), {375, 250, 50, 100});
    const auto corners = r->screenCorners();
    // The bottom-left corner turns to the bottom-right.
    EXPECT_NEAR(corners[0].x, 425, 1e-3f);
    // Corners keep their identity through the turn: the offset (-50, -25) from the pivot becomes
    // (25, -50), hence (425, 250).
    EXPECT_NEAR(corners[0].y, 250, 1e-3f);
    // Hit tests use the turned rect, not its bounds' corners only.
    EXPECT_TRUE(r->containsScreenPoint({400, 340}));
    // The first point lies only in the turned rect (375 to 425 across, 250 to 350 up), this one
    // only in the unturned rect (350 to 450 across).
    EXPECT_FALSE(r->containsScreenPoint({440, 300}));

    // The point tested next is the pivot itself, which scaling does not move, so only the lost
    // width can make it miss.
    panel.transform().setLocalScale({0, 1, 1});
    EXPECT_FALSE(r->containsScreenPoint({400, 300}));  // flattened to nothing: never hit
}

// One row of the scaler table; match 0 follows the width ratio and 1 the height ratio.
struct ScalerCase {
    const char* what;
    CanvasScaleMode mode;
    Vec2 reference;
    float match;
    int width;
    int height;
    float expected;
};

// The blend is geometric: width ratio^(1 - match) * height ratio^match. Ratios 0.5 and 2 at
// halfway therefore cancel to 1, where a plain average would give 1.25. Match is clamped: 3 taken
// as it stands would give 2^-2 = 0.25 in the wide case instead of 1. A zero or NaN reference width
// falls back to a factor of 1.
TEST_F(RectLayout, ScalerFactorBlendsWidthAndHeightRatios) {
    const std::vector<ScalerCase> cases = {
        {"double size, width", CanvasScaleMode::ScaleWithScreenSize, {800, 600}, 0, 1600, 1200, 2},
        {"double size, height", CanvasScaleMode::ScaleWithScreenSize, {800, 600}, 1, 1600, 1200, 2},
        {"wide, by width", CanvasScaleMode::ScaleWithScreenSize, {800, 600}, 0, 1600, 600, 2},
        {"wide, by height", CanvasScaleMode::ScaleWithScreenSize, {800, 600}, 1, 1600, 600, 1},
        {"wide, halfway",
         CanvasScaleMode::ScaleWithScreenSize,
         {800, 600},
         0.5f,
         1600,
         600,
         std::sqrt(2.0f)},
        {"ratios 0.5 and 2, halfway",
         CanvasScaleMode::ScaleWithScreenSize,
         {800, 600},
         0.5f,
         400,
         1200,
         1},
        {"match above 1 is 1", CanvasScaleMode::ScaleWithScreenSize, {800, 600}, 3, 1600, 600, 1},
        {"no reference width", CanvasScaleMode::ScaleWithScreenSize, {0, 600}, 0, 1600, 1200, 1},
        {"reference not a number",
         CanvasScaleMode::ScaleWithScreenSize,
         {NAN, 600},
         0,
         1600,
         1200,
         1},
        {"constant", CanvasScaleMode::ConstantPixelSize, {800, 600}, 0, 1600, 1200, 1.5f},
    };
    SceneObject& canvas = makeCanvas("Canvas");
    auto* scaler = canvas.addComponent<CanvasScaler>();
    // Set for the whole table, so the rows that scale with the screen also show that this value is
    // ignored there.
    scaler->constantScaleFactor = 1.5f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scaler->scaleMode = c.mode;
        scaler->referenceResolution = c.reference;
        scaler->matchWidthOrHeight = c.match;
        rt->app().setScreenSize(c.width, c.height);
        EXPECT_NEAR(scaler->scaleFactor(), c.expected, 1e-5f);
        // The canvas must report the same factor as its scaler straight after the change.
        EXPECT_NEAR(canvas.getComponent<Canvas>()->scaleFactor(), c.expected, 1e-5f);
    }
}

// One row of the shorter-side table; minimum is the least canvas size, in canvas units, that has
// to fit on the screen.
struct ShorterSideCase {
    const char* what;
    Vec2 minimum;
    int width;
    int height;
    float expected;
};

TEST_F(RectLayout, ShorterSideScalingFollowsTheShorterSideInEitherOrientation) {
    const std::vector<ShorterSideCase> cases = {
        {"landscape at the reference", {0, 0}, 1280, 720, 1},
        {"portrait of the same size", {0, 0}, 720, 1280, 1},
        {"small landscape", {0, 0}, 800, 600, 600.0f / 720},
        {"small portrait", {0, 0}, 480, 800, 480.0f / 720},
        {"wide and short", {0, 0}, 2400, 720, 1},
        {"double size", {0, 0}, 2560, 1440, 2},
        {"a minimum width lowers it in portrait", {1000, 0}, 720, 1280, 0.72f},
        {"a minimum width the screen holds changes nothing", {1000, 0}, 1280, 720, 1},
        {"a minimum height", {0, 900}, 1280, 720, 0.8f},
        {"a minimum that is not a number is none", {NAN, -5}, 480, 800, 480.0f / 720},
    };
    SceneObject& canvas = makeCanvas("Canvas");
    auto* scaler = canvas.addComponent<CanvasScaler>();
    scaler->scaleMode = CanvasScaleMode::ScaleWithShorterSide;
    scaler->referenceResolution = {1280, 720};
    // The blend between width and height plays no part in this mode.
    scaler->matchWidthOrHeight = 0.3f;
    SceneObject& pause = makeElement("Pause", canvas, {1, 1}, {-25, -25}, {72, 72}, {1, 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scaler->minimumCanvasSize = c.minimum;
        rt->app().setScreenSize(c.width, c.height);
        EXPECT_NEAR(canvas.getComponent<Canvas>()->scaleFactor(), c.expected, 1e-5f);
        const Rect r = pause.getComponent<RectTransform>()->screenRect();
        EXPECT_NEAR(r.width, 72 * c.expected, 1e-3f);
        // The margin scales along with the button: at factor 2 the right edge is at 2560 - 50 =
        // 2510.
        EXPECT_NEAR(r.x + r.width, static_cast<float>(c.width) - 25 * c.expected, 1e-3f);
    }
    // A portrait reference counts its own shorter side.
    scaler->referenceResolution = {720, 1280};
    // The last row left a NaN and a negative minimum here; clearing them leaves the reference as
    // the only influence.
    scaler->minimumCanvasSize = {0, 0};
    rt->app().setScreenSize(1280, 720);
    EXPECT_FLOAT_EQ(scaler->scaleFactor(), 1.0f);
}

TEST_F(RectLayout, ScaledCanvasKeepsCanvasUnitsAndScalesScreenRects) {
    rt->app().setScreenSize(1600, 1200);
    SceneObject& canvas = makeCanvas("Canvas");
    // Both ratios are 2, so the factor is 2 whatever the blend.
    canvas.addComponent<CanvasScaler>()->referenceResolution = {800, 600};
    SceneObject& pause = makeElement("Pause", canvas, {1, 1}, {-25, -25}, {50, 50}, {1, 1});
    auto* r = pause.getComponent<RectTransform>();
    expectRect(r->rect(), {725, 525, 50, 50});
    expectRect(r->screenRect(), {1450, 1050, 100, 100});
    EXPECT_TRUE(r->containsScreenPoint({1500, 1100}));
    EXPECT_FALSE(r->containsScreenPoint({760, 560}));  // its canvas-unit place, not pixels

    // A nested canvas takes the root's factor.
    SceneObject& inner = makeElement("Inner", canvas, {0, 0}, {0, 0}, {100, 100}, {0, 0});
    inner.addComponent<Canvas>();
    EXPECT_FLOAT_EQ(inner.getComponent<Canvas>()->scaleFactor(), 2.0f);
    expectRect(inner.getComponent<RectTransform>()->screenRect(), {0, 0, 200, 200});

    // A switched-off scaler leaves pixels as canvas units.
    canvas.getComponent<CanvasScaler>()->setEnabled(false);
    // The canvas is now 1600 x 1200 units, so the same anchoring gives 1600 - 25 - 50 = 1525 and
    // 1200 - 25 - 50 = 1125.
    expectRect(r->screenRect(), {1525, 1125, 50, 50});
}

// localPosition() is in the parent's units and position() in screen pixels; both setters work by
// writing anchoredPosition.
TEST_F(RectLayout, PositionsMoveThePivotThroughAnchoredPosition) {
    rt->app().setScreenSize(1600, 1200);
    SceneObject& canvas = makeCanvas("Canvas");
    canvas.addComponent<CanvasScaler>()->referenceResolution = {800, 600};
    SceneObject& panel = makeElement("Panel", canvas, {0, 0}, {100, 100}, {200, 200}, {0, 0});
    panel.transform().setLocalScale({2, 2, 1});
    SceneObject& item = makeElement("Item", panel, {0, 0}, {10, 10}, {20, 20});
    auto* r = item.getComponent<RectTransform>();

    EXPECT_NEAR(r->localPosition().x, 10, 1e-4f);
    EXPECT_NEAR(r->position().x, (100 + 2 * 10) * 2, 1e-3f);

    ASSERT_TRUE(r->setPosition({600, 500}));
    EXPECT_NEAR(r->position().x, 600, 1e-3f);
    EXPECT_NEAR(r->position().y, 500, 1e-3f);
    // 600 px = 300 canvas units = 100 + 2 * 100 inside the doubled panel.
    EXPECT_NEAR(r->anchoredPosition.x, 100, 1e-3f);
    // 500 px is 250 canvas units, which is 100 + 2 * 75.
    EXPECT_NEAR(r->anchoredPosition.y, 75, 1e-3f);

    r->setLocalPosition({5, 6});
    EXPECT_NEAR(r->anchoredPosition.x, 5, 1e-4f);
    EXPECT_NEAR(r->anchoredPosition.y, 6, 1e-4f);

    LogCapture log;
    // With the parent scaled to nothing, no anchoredPosition can reach another point. The call has
    // to refuse, warn and leave the field at the 5 set above.
    panel.transform().setLocalScale({0, 0, 1});
    EXPECT_FALSE(r->setPosition({10, 10}));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "'Item': cannot move it"));
    EXPECT_NEAR(r->anchoredPosition.x, 5, 1e-4f);
}

}  // namespace
}  // namespace engine::test
