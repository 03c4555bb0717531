// The touch controls as the game reads them through engine::Input, frame by frame: buttons
// and their down/up edges, the move stick, the look area, several fingers at once, fingers
// that land on UI buttons, and the controls hidden while the game stands still.

#include "engine/touch/TouchControls.h"

#include <gtest/gtest.h>

#include "engine/ui/UiEvents.h"
#include "tests/engine/touch/TouchFixture.h"
#include "tests/support/CaseName.h"

namespace engine::test {
namespace {

// Adds nothing to the fixture; TEST_F takes the suite name from the class. The tests send finger
// events between frames, run a frame with rt.frames(1), then read the result through input(), so
// the edges they see belong to that last frame.
class TouchControlsTest : public TouchFixture {};

// A finger belongs to the control it landed on until it lifts. Where it travels afterwards changes
// neither its owner nor what the other areas report.
TEST_F(TouchControlsTest, SprayHeldWhileTheFingerStaysDownEvenAfterItLeavesTheButton) {
    touch->fingerDown(7, layout().spray.center);
    rt.frames(1);
    EXPECT_TRUE(input().getMouseButtonDown(0));
    EXPECT_TRUE(input().getMouseButton(0));
    EXPECT_EQ(touch->controlOf(7), Control::Spray);

    // Off the button, across the look area and into the stick zone: still spraying, and the
    // view does not turn.
    touch->fingerMove(7, layout().spray.center + Vec2{-300.0f, 100.0f});
    touch->fingerMove(7, {100.0f, 100.0f});
    rt.frames(1);
    EXPECT_TRUE(input().getMouseButton(0));
    EXPECT_FALSE(input().getMouseButtonDown(0));
    EXPECT_EQ(input().getAxis("Mouse X"), 0.0f);
    EXPECT_EQ(input().getAxis("Horizontal"), 0.0f);

    // The lift happens far from the button and must still release it, because the release follows
    // the finger's owner and not its position.
    touch->fingerUp(7, {100.0f, 100.0f});
    rt.frames(1);
    EXPECT_FALSE(input().getMouseButton(0));
    EXPECT_TRUE(input().getMouseButtonUp(0));
    EXPECT_EQ(touch->controlOf(7), Control::None);
}

// One button and the key it stands for. The mouse buttons are key codes too, so the same getKey
// checks serve all the cases.
struct ButtonCase {
    const char* name;
    TouchControls::Control control;
    KeyCode key;
};
// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of ButtonCase. Without it a failing case would print as raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name << " button holds " << keyName(c.key);
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one TouchFixture already has.
class TouchButtonKeys : public TouchFixture, public ::testing::WithParamInterface<ButtonCase> {};

// The finger is up at both frame boundaries, so comparing the held state of two frames would miss
// the tap. Both edges have to be remembered from the events, shown for one frame and then cleared.
TEST_P(TouchButtonKeys, ATapBetweenFramesIsOnePressAndItsReleaseInOneFrame) {
    const ButtonCase& c = GetParam();
    const Vec2 at = touch->button(c.control).center();
    touch->fingerDown(1, at);
    touch->fingerUp(1, at);
    rt.frames(1);
    EXPECT_TRUE(input().getKeyDown(c.key));
    EXPECT_TRUE(input().getKeyUp(c.key));
    EXPECT_FALSE(input().getKey(c.key));  // the finger is up again
    rt.frames(1);
    EXPECT_FALSE(input().getKeyDown(c.key));
    EXPECT_FALSE(input().getKeyUp(c.key));
}

// Here the button is held at both frame boundaries, and again only the events in between can tell
// that it was released and pressed anew.
TEST_P(TouchButtonKeys, AFingerThatLiftsAndLandsAgainWithinAFrameStaysDownWithBothEdges) {
    const ButtonCase& c = GetParam();
    const Vec2 at = touch->button(c.control).center();
    touch->fingerDown(1, at);
    rt.frames(1);
    touch->fingerUp(1, at);
    touch->fingerDown(1, at);
    rt.frames(1);
    EXPECT_TRUE(input().getKeyUp(c.key));
    EXPECT_TRUE(input().getKeyDown(c.key));
    EXPECT_TRUE(input().getKey(c.key));
}

// The button is held as long as at least one finger owns it, so the first lift must not release
// it; the up edge comes with the second.
TEST_P(TouchButtonKeys, TwoFingersOnOneButtonHoldItUntilBothLift) {
    const ButtonCase& c = GetParam();
    const Vec2 at = touch->button(c.control).center();
    touch->fingerDown(1, at);
    touch->fingerDown(2, at + Vec2{4.0f, 4.0f});
    rt.frames(1);
    touch->fingerUp(1, at);
    rt.frames(1);
    EXPECT_TRUE(input().getKey(c.key));
    touch->fingerUp(2, at);
    rt.frames(1);
    EXPECT_TRUE(input().getKeyUp(c.key));
}

// The name field becomes the suffix of each test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Buttons, TouchButtonKeys,
    ::testing::Values(ButtonCase{"Spray", TouchControls::Control::Spray, KeyCode::Mouse0},
                      ButtonCase{"Rotate", TouchControls::Control::Rotate, KeyCode::Mouse1},
                      ButtonCase{"Nozzle", TouchControls::Control::Nozzle, KeyCode::C},
                      ButtonCase{"Preview", TouchControls::Control::Preview, KeyCode::Tab}),
    engine::test::NameFromField<&ButtonCase::name>{});

TEST_F(TouchControlsTest, TheLeftHandedLayoutPutsTheStickRightAndTheButtonsLeftAtOnce) {
    bool leftHanded = false;
    // The callback reads the local by reference, so flipping the bool is enough to switch the
    // layout in the next frame.
    touch->setLeftHandedWhen([&] { return leftHanded; });
    rt.frames(1);
    const float w = static_cast<float>(rt->app().screenWidth());
    const TouchLayout right = layout();
    EXPECT_GT(right.spray.center.x, w / 2);

    leftHanded = true;
    rt.frames(1);
    EXPECT_LT(layout().spray.center.x, w / 2);
    EXPECT_GT(layout().stickRest.center.x, w / 2);
    // The layout is mirrored about the middle of the screen: on a width of 1000, a centre at x =
    // 900 would move to x = 100.
    EXPECT_FLOAT_EQ(layout().spray.center.x, w - right.spray.center.x);
    // The buttons work where they are drawn now, and a finger at the right takes the stick.
    touch->fingerDown(1, layout().spray.center);
    touch->fingerDown(2, {w - 60.0f, 60.0f});
    // Finger 3 lands a little beyond three tenths of the width from the left, which is look area
    // in this layout.
    touch->fingerDown(3, {60.0f + w * 0.3f, 300.0f});
    rt.frames(1);
    EXPECT_EQ(touch->controlOf(1), Control::Spray);
    EXPECT_TRUE(input().getMouseButton(0));
    EXPECT_EQ(touch->controlOf(2), Control::Stick);
    EXPECT_EQ(touch->controlOf(3), Control::Look);
}

TEST_F(TouchControlsTest, StickMovesFromWhereTheFingerLandedAndRunsWhenPushedOut) {
    // Pushes are measured in stick radii from the landing point, so the test holds for any screen
    // size.
    const float r = layout().stickRest.radius;
    const Vec2 land{300.0f, 400.0f};  // anywhere in the left zone, not just on the drawn stick
    touch->fingerDown(3, land);
    rt.frames(1);
    EXPECT_EQ(touch->controlOf(3), Control::Stick);
    EXPECT_EQ(input().getAxis("Horizontal"), 0.0f);

    // 0.575 is midway between 0.15 and 1, which fits a dead zone of 0.15 radii with the rest
    // stretched over 0 to 1: (0.575 - 0.15) / 0.85 = 0.5. Positive y is forward.
    touch->fingerMove(3, land + Vec2{0.0f, 0.575f * r});  // forward, half way
    rt.frames(1);
    EXPECT_NEAR(input().getAxis("Vertical"), 0.5f, 1e-3f);
    EXPECT_NEAR(input().getAxis("Horizontal"), 0.0f, 1e-3f);
    EXPECT_FALSE(input().getKey(KeyCode::LeftShift));

    // Three radii out still reads as -1, since the push is limited to full deflection. At that
    // distance the stick also holds LeftShift, with its down edge in the same frame.
    touch->fingerMove(3, land + Vec2{-3.0f * r, 0.0f});  // far out to the left
    rt.frames(1);
    EXPECT_NEAR(input().getAxis("Horizontal"), -1.0f, 1e-3f);
    EXPECT_NEAR(input().getAxis("Vertical"), 0.0f, 1e-3f);
    EXPECT_TRUE(input().getKey(KeyCode::LeftShift));
    EXPECT_TRUE(input().getKeyDown(KeyCode::LeftShift));

    // 0.05 radii is not zero but reads as exactly 0, and coming back this far lets go of LeftShift
    // although the finger is still down.
    touch->fingerMove(3, land + Vec2{0.05f * r, 0.0f});  // back into the dead zone
    rt.frames(1);
    EXPECT_EQ(input().getAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(input().getKeyUp(KeyCode::LeftShift));

    // The axis is a state, not a sum of movement: a full push that ends before the frame leaves
    // nothing behind, unlike a look drag, whose last stretch counts.
    touch->fingerMove(3, land + Vec2{r, 0.0f});
    touch->fingerUp(3, land + Vec2{r, 0.0f});
    rt.frames(1);
    EXPECT_EQ(input().getAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(input().getKey(KeyCode::LeftShift));
}

// A resting stick finger leaves the key's axis alone, but a pushed stick replaces it. Were the two
// added, W and a full pull back would give 1 - 1 = 0 instead of -1.
TEST_F(TouchControlsTest, TheKeysStillMoveWhileTheStickIsNotPushed) {
    keys->press(KeyCode::W);
    touch->fingerDown(3, {300.0f, 300.0f});
    rt.frames(1);
    EXPECT_EQ(input().getAxis("Vertical"), 1.0f);
    touch->fingerMove(3, Vec2{300.0f, 300.0f} + Vec2{0.0f, -layout().stickRest.radius});
    rt.frames(1);
    EXPECT_NEAR(input().getAxis("Vertical"), -1.0f, 1e-3f);
}

TEST_F(TouchControlsTest, LookDragTurnsLikeTheMouseAndOnlyInTheFrameItMoved) {
    keys->setAxis("Mouse X", 0.5f);  // the inner source's own look adds up with the finger's
    const Vec2 at{800.0f, 500.0f};
    touch->fingerDown(4, at);
    rt.frames(1);
    EXPECT_EQ(touch->controlOf(4), Control::Look);
    EXPECT_FLOAT_EQ(input().getAxis("Mouse X"), 0.5f);

    // Moves carry absolute positions, so the two steps of 30 and 42 add up to 72, not 30 + 72. At
    // 0.1 per unit that is 7.2, on top of the 0.5 from the inner source.
    touch->fingerMove(4, at + Vec2{30.0f, -10.0f});
    touch->fingerMove(4, at + Vec2{72.0f, -20.0f});
    rt.frames(1);
    EXPECT_NEAR(input().getAxis("Mouse X"), 0.5f + 7.2f, 1e-4f);
    EXPECT_NEAR(input().getAxis("Mouse Y"), -2.0f, 1e-4f);

    rt.frames(1);  // held still
    EXPECT_FLOAT_EQ(input().getAxis("Mouse X"), 0.5f);
    EXPECT_FLOAT_EQ(input().getAxis("Mouse Y"), 0.0f);

    // The last stretch before the lift still counts.
    touch->fingerUp(4, at + Vec2{82.0f, -20.0f});
    rt.frames(1);
    EXPECT_NEAR(input().getAxis("Mouse X"), 0.5f + 1.0f, 1e-4f);
}

TEST_F(TouchControlsTest, LookTurnsTheSameForTheSameShareOfALargerScreen) {
    rt->app().setScreenSize(2560, 1440);
    rt.frames(1);
    const Vec2 at{1600.0f, 1000.0f};
    touch->fingerDown(4, at);
    // 144 of 1440 is a tenth of the screen height and gives 7.2, the turn that 72 units gave at
    // the default size. Each unit therefore turns half as far here.
    touch->fingerMove(4, at + Vec2{144.0f, 0.0f});
    rt.frames(1);
    EXPECT_NEAR(input().getAxis("Mouse X"), 7.2f, 1e-4f);
}

TEST_F(TouchControlsTest, MoveLookAndSprayWorkAtOnceOneFingerPerAreaEach) {
    const float r = layout().stickRest.radius;
    touch->fingerDown(10, {200.0f, 200.0f});
    touch->fingerDown(11, {800.0f, 500.0f});
    touch->fingerDown(12, layout().spray.center);
    // A second finger for the stick and one for the look area take nothing.
    touch->fingerDown(13, {150.0f, 500.0f});
    touch->fingerDown(14, {700.0f, 450.0f});
    rt.frames(1);
    touch->fingerMove(10, {200.0f, 200.0f + r});
    touch->fingerMove(11, {810.0f, 500.0f});
    // These two moves would show if the spare fingers counted: Horizontal would go towards -1, and
    // the 200 units in the look area would add 20 to Mouse X.
    touch->fingerMove(13, {150.0f - r, 500.0f});
    touch->fingerMove(14, {900.0f, 450.0f});
    rt.frames(1);
    EXPECT_NEAR(input().getAxis("Vertical"), 1.0f, 1e-3f);
    EXPECT_NEAR(input().getAxis("Horizontal"), 0.0f, 1e-3f);
    EXPECT_NEAR(input().getAxis("Mouse X"), 1.0f, 1e-4f);
    EXPECT_TRUE(input().getMouseButton(0));
    EXPECT_EQ(touch->controlOf(13), Control::None);
    EXPECT_EQ(touch->controlOf(14), Control::None);

    // The stick's finger lifts: the others go on.
    touch->fingerUp(10, {200.0f, 200.0f + r});
    // Look movement is counted from the previous frame, so going from 810 to 820 gives 1.0 again
    // and not the 2.0 since landing.
    touch->fingerMove(11, {820.0f, 500.0f});
    rt.frames(1);
    EXPECT_EQ(input().getAxis("Vertical"), 0.0f);
    EXPECT_NEAR(input().getAxis("Mouse X"), 1.0f, 1e-4f);
    EXPECT_TRUE(input().getMouseButton(0));
}

// A key reads as held when either source holds it, so wrapping the inner source must not hide its
// keys while a control is pressed.
TEST_F(TouchControlsTest, KeysOfTheInnerSourceAndTheControlsCombine) {
    keys->press(KeyCode::LeftShift);
    keys->press(KeyCode::Escape);
    touch->fingerDown(1, layout().spray.center);
    rt.frames(1);
    EXPECT_TRUE(input().getKey(KeyCode::LeftShift));
    EXPECT_TRUE(input().getKey(KeyCode::Escape));
    EXPECT_TRUE(input().getMouseButton(0));
}

TEST_F(TouchControlsTest, AFingerOnAUiButtonGoesToTheUiAndNotToTheControls) {
    auto clicks = std::make_shared<int>(0);
    // A UI button over the spray button and one in the look area.
    const Vec2 spray = layout().spray.center;
    // The position is the button's lower corner, so taking 20 off each coordinate of a 40 by 40
    // button centres it on the spray button. The finger hits both, and the UI must win.
    Button* over = makeButton("Over Spray", spray - Vec2{20.0f, 20.0f}, {40.0f, 40.0f}, clicks);
    Button* other = makeButton("Other", {700.0f, 600.0f}, {100.0f, 60.0f}, clicks);
    touch->fingerDown(21, spray);
    touch->fingerDown(22, {750.0f, 630.0f});
    rt.frames(1);
    EXPECT_EQ(touch->controlOf(21), Control::Ui);
    EXPECT_EQ(touch->controlOf(22), Control::Ui);
    EXPECT_FALSE(input().getMouseButton(0));
    EXPECT_EQ(input().getAxis("Mouse X"), 0.0f);
    // Each finger is its own pointer.
    const auto& events = UiEvents::of(rt.rt());
    EXPECT_NE(touch->pointerIdOf(21), touch->pointerIdOf(22));
    EXPECT_EQ(events.pressedButton(touch->pointerIdOf(21)), over);
    EXPECT_EQ(events.pressedButton(touch->pointerIdOf(22)), other);
    EXPECT_EQ(*clicks, 0);

    // Up over the same button clicks; up somewhere else does not.
    touch->fingerUp(21, spray);
    // Finger 22 leaves its button and lifts inside the stick zone. It stays a UI finger all the
    // way, so it neither clicks nor moves the stick.
    touch->fingerMove(22, {100.0f, 100.0f});
    touch->fingerUp(22, {100.0f, 100.0f});
    rt.frames(1);
    EXPECT_EQ(*clicks, 1);
    EXPECT_FALSE(input().getMouseButton(0));
    EXPECT_EQ(input().getAxis("Horizontal"), 0.0f);
}

TEST_F(TouchControlsTest, HiddenWhilePausedFingersThenReachOnlyUiButtons) {
    auto clicks = std::make_shared<int>(0);
    makeButton("Resume", {600.0f, 300.0f}, {100.0f, 60.0f}, clicks);
    touch->fingerDown(1, layout().spray.center);
    rt.frames(1);
    EXPECT_TRUE(touch->visible());
    EXPECT_TRUE(input().getMouseButton(0));

    // A time scale of 0 is what pauses the game here. Frames still run, so the controls can let go
    // and UI buttons can still be clicked.
    rt->time().setTimeScale(0.0);
    touch->fingerDown(2, {300.0f, 300.0f});  // on the stick zone
    touch->fingerDown(3, {650.0f, 330.0f});  // on the UI button
    // Down and up both come before the frame, and the tap must still count as one click.
    touch->fingerUp(3, {650.0f, 330.0f});
    rt.frames(1);
    EXPECT_FALSE(touch->visible());
    EXPECT_TRUE(touch->drawList().empty());
    EXPECT_TRUE(input().getMouseButtonUp(0));  // the spray let go when the game stopped
    EXPECT_EQ(touch->controlOf(2), Control::None);
    EXPECT_EQ(*clicks, 1);

    // Back to the game: the fingers that stayed down hold nothing until they lift.
    rt->time().setTimeScale(1.0);
    // A full radius upwards would read as Vertical 1 if the finger had been given the stick when
    // the controls came back.
    touch->fingerMove(2, {300.0f, 300.0f + layout().stickRest.radius});
    rt.frames(1);
    EXPECT_TRUE(touch->visible());
    EXPECT_FALSE(input().getMouseButton(0));
    EXPECT_EQ(input().getAxis("Vertical"), 0.0f);
    // Only a new landing takes a control, so finger 1 has to lift first; the spray then starts
    // with a fresh down edge.
    touch->fingerUp(1, layout().spray.center);
    touch->fingerDown(1, layout().spray.center);
    rt.frames(1);
    EXPECT_TRUE(input().getMouseButtonDown(0));
}

TEST_F(TouchControlsTest, ShownOnlyInTheirSceneAndWhileEnabled) {
    touch->setSceneName("GamePlay");  // the test's scene has another name
    touch->fingerDown(1, layout().spray.center);
    rt.frames(1);
    EXPECT_FALSE(touch->visible());
    EXPECT_FALSE(input().getMouseButton(0));
    // This finger landed while the controls were hidden and holds nothing, so it has to lift and
    // land again before it can press spray.
    touch->fingerUp(1, layout().spray.center);

    touch->setSceneName(rt.scene().name());
    touch->fingerDown(1, layout().spray.center);
    rt.frames(1);
    EXPECT_TRUE(touch->visible());
    EXPECT_TRUE(input().getMouseButton(0));

    // Disabling the controls in mid-press must produce an up edge; otherwise the game would go on
    // seeing the button as held.
    touch->setEnabled(false);
    rt.frames(1);
    EXPECT_FALSE(touch->visible());
    EXPECT_TRUE(input().getMouseButtonUp(0));
}

TEST_F(TouchControlsTest, HiddenWhileTheirConditionFailsAndTheHeldControlLetsGo) {
    bool playerCanMove = true;
    // The condition is asked again as frames run, so changing the bool takes effect without
    // another call to setShownWhen.
    touch->setShownWhen([&] { return playerCanMove; });
    touch->fingerDown(1, layout().spray.center);
    rt.frames(1);
    EXPECT_TRUE(touch->visible());
    EXPECT_TRUE(input().getMouseButton(0));

    playerCanMove = false;  // an intro takes the player away
    rt.frames(1);
    EXPECT_FALSE(touch->visible());
    EXPECT_TRUE(input().getMouseButtonUp(0));
    EXPECT_TRUE(touch->drawList().empty());

    playerCanMove = true;
    // Finger 1 lost the spray when the controls were hidden. A different finger lands here, which
    // shows that the button is free again and not still tied to the old one.
    touch->fingerUp(1, layout().spray.center);
    touch->fingerDown(2, layout().spray.center);
    rt.frames(1);
    EXPECT_TRUE(touch->visible());
    EXPECT_TRUE(input().getMouseButton(0));
}

TEST_F(TouchControlsTest, ResizeMovesTheControlsAndFingersFindThemThere) {
    const Vec2 before = layout().spray.center;
    rt->app().setScreenSize(2400, 1080);
    rt.frames(1);
    // Sizes follow the screen height: the radius is the constant times 1080, and the width of 2400
    // plays no part in it.
    EXPECT_FLOAT_EQ(layout().spray.radius, TouchLayout::kSprayRadius * 1080.0f);
    EXPECT_NE(layout().spray.center, before);
    // The stick object has a radius of its own that must follow the layout, or the push would be
    // measured against the old size.
    EXPECT_FLOAT_EQ(touch->stick().radius(), TouchLayout::kStickRadius * 1080.0f);
    touch->fingerDown(1, layout().spray.center);
    touch->fingerDown(2, before);  // the old place is look area now
    rt.frames(1);
    EXPECT_TRUE(input().getMouseButton(0));
    EXPECT_EQ(touch->controlOf(2), Control::Look);
}

// One finger each on spray, the stick and a UI button, so a single cancelAll has to clear a key,
// an axis and a pressed UI button. Unlike a lift over the button, it must not click.
TEST_F(TouchControlsTest, CancellingLetsGoOfEverythingWithoutAClick) {
    auto clicks = std::make_shared<int>(0);
    makeButton("Pause", {600.0f, 600.0f}, {80.0f, 80.0f}, clicks);
    touch->fingerDown(1, layout().spray.center);
    touch->fingerDown(2, {200.0f, 200.0f});
    touch->fingerMove(2, {200.0f, 400.0f});
    touch->fingerDown(3, {640.0f, 640.0f});
    rt.frames(1);
    EXPECT_TRUE(input().getMouseButton(0));
    touch->cancelAll();
    rt.frames(1);
    EXPECT_FALSE(input().getMouseButton(0));
    EXPECT_EQ(input().getAxis("Vertical"), 0.0f);
    EXPECT_EQ(UiEvents::of(rt.rt()).pressedButton(1), nullptr);
    touch->fingerUp(3, {640.0f, 640.0f});  // already gone: nothing
    rt.frames(1);
    EXPECT_EQ(*clicks, 0);
}

TEST_F(TouchControlsTest, DrawListShowsTheStickWhereItIsHeldAndPressedControlsBrighter) {
    rt.frames(1);
    // Returns a copy, so idleSpray stays valid when items is replaced further down. ADD_FAILURE is
    // used because the fatal GoogleTest checks need a function returning void; a missing label
    // gives an empty item and the test goes on.
    const auto find = [](const std::vector<TouchDrawItem>& items, const std::string& label) {
        for (const TouchDrawItem& item : items) {
            if (item.label == label)
                return item;
        }
        ADD_FAILURE() << "no " << label;
        return TouchDrawItem{};
    };
    auto items = touch->drawList();
    const TouchDrawItem idleSpray = find(items, "Spray");
    EXPECT_EQ(idleSpray.center, layout().spray.center);
    EXPECT_FLOAT_EQ(idleSpray.halfSize.x, layout().spray.radius);
    EXPECT_EQ(find(items, "Stick").center, layout().stickRest.center);
    for (const char* label : {"Rotate", "Nozzle", "Preview"})
        EXPECT_FALSE(find(items, label).pressed) << label;

    const float r = layout().stickRest.radius;
    touch->fingerDown(1, layout().spray.center);
    touch->fingerDown(2, {400.0f, 300.0f});
    // Twice the radius to the right, so the finger ends up outside the stick and the limit on the
    // knob can be seen.
    touch->fingerMove(2, {400.0f + 2.0f * r, 300.0f});
    rt.frames(1);
    items = touch->drawList();
    const TouchDrawItem pressedSpray = find(items, "Spray");
    EXPECT_TRUE(pressedSpray.pressed);
    EXPECT_GT(pressedSpray.color.a, idleSpray.color.a);
    EXPECT_GT(pressedSpray.glyphColor.a, idleSpray.glyphColor.a);
    // While held, the stick is drawn where the finger landed, not at its resting place and not
    // under the finger's present position.
    EXPECT_EQ(find(items, "Stick").center, Vec2(400.0f, 300.0f));
    const TouchDrawItem knob = find(items, "Knob");
    EXPECT_NEAR(knob.center.x, 400.0f + r, 1e-3f);  // on the rim, not under the finger
    EXPECT_TRUE(knob.pressed);
}

}  // namespace
}  // namespace engine::test
