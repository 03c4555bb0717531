/*
 * Checks how a pointer position finds a button and how down and up become a click. The lookup
 * takes the topmost graphic that accepts raycasts, judged by canvas order and then by place in the
 * hierarchy, and gives the hit to the button it belongs to. A press is remembered per pointer, and
 * the release clicks if it lands on the same button and that button can still be clicked. The last
 * test drives the same path from the mouse, frame by frame.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"

namespace engine::test {
namespace {

// Tests call the events object directly, so no frames are needed except where an object is
// destroyed or the mouse is followed.
class Pointer : public UiFixture {
  protected:
    UiEvents& events() { return UiEvents::of(rt.rt()); }

    // Counts the clicks of a button.
    static int* counted(Button* button) {
        auto counter = std::make_shared<int>(0);
        button->onClick.addListener([counter] { ++*counter; });
        // The pointer is valid only as long as the listener is: read the count before the button
        // is destroyed or its listeners are removed.
        return counter.get();  // kept alive by the listener
    }
};

TEST_F(Pointer, LaterSiblingsAndChildrenAreOnTop) {
    SceneObject& canvas = makeCanvas("Canvas");
    Button* a = makeButton("A", canvas, {0, 0}, {100, 100});
    Button* b = makeButton("B", canvas, {50, 0}, {100, 100});
    // A covers x 0 to 100 and B covers 50 to 150, so x = 75 lies on both and x = 25 on A alone.
    EXPECT_EQ(events().buttonAt({75, 50}), b);
    EXPECT_EQ(events().buttonAt({25, 50}), a);
    EXPECT_EQ(events().buttonAt({300, 50}), nullptr);

    // Index 1 moves A behind B in the sibling list, which puts it on top in the shared strip.
    a->transform().setSiblingIndex(1);
    EXPECT_EQ(events().buttonAt({75, 50}), a);

    // A button inside a button is drawn after it.
    Button* inner = makeButton("Inner", b->object(), {40, 40}, {20, 20});
    // Inner's corner is relative to B, so it covers x 90 to 110 and y 40 to 60. {105, 50} hits it
    // clear of A, and {140, 10} hits B alone.
    EXPECT_EQ(events().buttonAt({105, 50}), inner);
    EXPECT_EQ(events().buttonAt({140, 10}), b);
}

TEST_F(Pointer, HigherSortingOrderWinsThenLaterCanvas) {
    // The front canvas is created first, so creation order and sorting order disagree and the test
    // can tell which one decides.
    SceneObject& front = makeCanvas("Front", 5);
    SceneObject& back = makeCanvas("Back", 0);
    Button* x = makeButton("X", front, {0, 0}, {100, 100});
    Button* y = makeButton("Y", back, {0, 0}, {100, 100});
    EXPECT_EQ(events().buttonAt({50, 50}), x);

    front.getComponent<Canvas>()->sortingOrder = 0;  // a tie: the later canvas is on top
    EXPECT_EQ(events().buttonAt({50, 50}), y);

    back.getComponent<Canvas>()->setEnabled(false);  // switched off: not hit at all
    EXPECT_EQ(events().buttonAt({50, 50}), x);
    // Now the canvas is on again but the button's object is inactive, which must take it out of
    // the lookup just the same.
    y->object().setActive(false);
    back.getComponent<Canvas>()->setEnabled(true);
    EXPECT_EQ(events().buttonAt({50, 50}), x);
}

TEST_F(Pointer, RaycastTargetsAboveAButtonBlockIt) {
    SceneObject& canvas = makeCanvas("Canvas");
    Button* button = makeButton("Button", canvas, {0, 0}, {100, 100});
    SceneObject& panel = makeElement("Panel", canvas, {0, 0}, {0, 0}, {400, 400}, {0, 0});
    auto* background = panel.addComponent<Image>();

    // The panel comes after the button and covers it, so its image takes the hit; having no
    // button, it yields null instead of letting the hit fall through.
    EXPECT_EQ(events().buttonAt({50, 50}), nullptr);
    EXPECT_EQ(events().objectAt({50, 50}), &panel);
    EXPECT_EQ(events().pointerDown({50, 50}), nullptr);
    EXPECT_FALSE(events().pointerUp({50, 50}));

    background->raycastTarget = false;
    EXPECT_EQ(events().buttonAt({50, 50}), button);
    background->raycastTarget = true;
    // The target flag is back on, so only the disabled image can explain why the button is
    // reachable again.
    background->setEnabled(false);
    EXPECT_EQ(events().buttonAt({50, 50}), button);
}

TEST_F(Pointer, HitsOnAButtonsLabelGoToTheButton) {
    SceneObject& canvas = makeCanvas("Canvas");
    Button* button = makeButton("Button", canvas, {0, 0}, {200, 50});
    SceneObject& label = makeElement("Label", button->object(), {0.5f, 0.5f}, {0, 0}, {180, 40});
    label.addComponent<Text>()->text = "Play";
    // The object hit is the label itself; the button is found by going up from it to its parent.
    EXPECT_EQ(events().objectAt({100, 25}), &label);
    EXPECT_EQ(events().buttonAt({100, 25}), button);

    // With the button switched off, the label is hit and no button takes it.
    button->setEnabled(false);
    EXPECT_EQ(events().buttonAt({100, 25}), nullptr);
}

TEST_F(Pointer, NonInteractableButtonOnTopBlocksTheOneBelow) {
    SceneObject& canvas = makeCanvas("Canvas");
    Button* below = makeButton("Below", canvas, {0, 0}, {100, 100});
    Button* above = makeButton("Above", canvas, {0, 0}, {100, 100});
    above->interactable = false;
    int* belowClicks = counted(below);
    int* aboveClicks = counted(above);
    EXPECT_EQ(events().buttonAt({50, 50}), above);
    // The button that cannot click still takes the press, which keeps it from the one below; the
    // release is where the click is refused.
    EXPECT_EQ(events().pointerDown({50, 50}), above);
    EXPECT_FALSE(events().pointerUp({50, 50}));
    EXPECT_EQ(*belowClicks, 0);
    EXPECT_EQ(*aboveClicks, 0);
}

TEST_F(Pointer, ClickNeedsDownAndUpOverTheSameButton) {
    SceneObject& canvas = makeCanvas("Canvas");
    Button* a = makeButton("A", canvas, {0, 0}, {100, 100});
    Button* b = makeButton("B", canvas, {200, 0}, {100, 100});
    int* aClicks = counted(a);
    int* bClicks = counted(b);

    EXPECT_EQ(events().pointerDown({50, 50}), a);
    EXPECT_EQ(*aClicks, 0);  // nothing on the way down
    EXPECT_EQ(events().pressedButton(), a);
    // The release point need not match the press point, as long as it is still over A.
    EXPECT_TRUE(events().pointerUp({60, 40}));
    EXPECT_EQ(*aClicks, 1);
    EXPECT_EQ(events().pressedButton(), nullptr);

    events().pointerDown({50, 50});
    EXPECT_FALSE(events().pointerUp({250, 50}));  // released over another button
    events().pointerDown({150, 50});
    EXPECT_FALSE(events().pointerUp({250, 50}));  // went down on nothing
    EXPECT_FALSE(events().pointerUp({250, 50}));  // up without a down
    EXPECT_EQ(*aClicks, 1);
    EXPECT_EQ(*bClicks, 0);

    // Two touches at once, released in the other order.
    events().pointerDown({50, 50}, 0);
    events().pointerDown({250, 50}, 1);
    EXPECT_TRUE(events().pointerUp({250, 50}, 1));
    EXPECT_TRUE(events().pointerUp({50, 50}, 0));
    EXPECT_EQ(*aClicks, 2);
    EXPECT_EQ(*bClicks, 1);
}

TEST_F(Pointer, ButtonThatChangesWhileHeldDoesNotClick) {
    SceneObject& canvas = makeCanvas("Canvas");
    Button* a = makeButton("A", canvas, {0, 0}, {100, 100});
    int* clicks = counted(a);

    events().pointerDown({50, 50});
    a->interactable = false;
    EXPECT_FALSE(events().pointerUp({50, 50}));

    // Made clickable again first, so the next refusal can come only from the switched-off canvas.
    a->interactable = true;
    events().pointerDown({50, 50});
    canvas.getComponent<Canvas>()->setEnabled(false);
    EXPECT_FALSE(events().pointerUp({50, 50}));
    canvas.getComponent<Canvas>()->setEnabled(true);
    // Read here because the counter goes away with the button destroyed below.
    EXPECT_EQ(*clicks, 0);

    events().pointerDown({50, 50});
    rt->destroy(a->object());
    rt.frames(1);
    // A held button that is destroyed must read as null, not as a stale pointer, and the later
    // release must find nothing to click.
    EXPECT_EQ(events().pressedButton(), nullptr);
    EXPECT_FALSE(events().pointerUp({50, 50}));
}

TEST_F(Pointer, FollowingTheMouseTurnsAPressAndReleaseIntoOneClick) {
    SceneObject& canvas = makeCanvas("Canvas");
    Button* a = makeButton("A", canvas, {0, 0}, {100, 100});
    int* clicks = counted(a);
    events().setFollowsMouse(true);

    // The position is set before the press so that the press lands on the button.
    rt.input().setMousePosition({50, 50});
    rt.input().press(KeyCode::Mouse0);
    rt.frames(1);
    EXPECT_TRUE(a->isPressed());
    // Holding over several frames must not repeat the click; it comes with the release.
    rt.frames(3);  // held
    EXPECT_EQ(*clicks, 0);
    rt.input().release(KeyCode::Mouse0);
    rt.frames(2);
    EXPECT_EQ(*clicks, 1);
    EXPECT_FALSE(a->isPressed());

    events().setFollowsMouse(false);
    // The mouse is still over the button, so the unchanged count shows that the tap is ignored
    // once following is off.
    rt.input().tap(KeyCode::Mouse0);
    rt.frames(3);
    EXPECT_EQ(*clicks, 1);
}

}  // namespace
}  // namespace engine::test
