/*
 * Checks when a button click goes through and what it sets off. A press through UiEvents and a
 * direct click() are held to the same conditions: the button must be interactable, enabled and
 * active, and the canvases above it switched on. An accepted click runs the onClick listeners in
 * the order they were added. The last test covers the tint, which follows the colours set on the
 * button, its interactable flag and the pressed state that pointer events give it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/services/LogCapture.h"
#include "engine/ui/UiEvents.h"

namespace engine::test {
namespace {

using ButtonPress = UiFixture;

// One row of the table below: a change made to a fresh canvas, panel and button, and whether a
// click should still get through afterwards.
struct PressCase {
    const char* what;
    // Changes the scene (canvas, panel holding the button, button) before the press.
    std::function<void(SceneObject& canvas, SceneObject& panel, Button& button)> setup;
    // Expected result of press() and of click(), and thereby whether the listener runs.
    bool clicks;
};

TEST_F(ButtonPress, PressClicksOnlyAnInteractableLiveButtonUnderSwitchedOnCanvases) {
    const std::vector<PressCase> cases = {
        {"ready", [](SceneObject&, SceneObject&, Button&) {}, true},
        {"not interactable", [](SceneObject&, SceneObject&, Button& b) { b.interactable = false; },
         false},
        {"object inactive",
         [](SceneObject&, SceneObject&, Button& b) { b.object().setActive(false); }, false},
        {"parent inactive", [](SceneObject&, SceneObject& p, Button&) { p.setActive(false); },
         false},
        {"button component off", [](SceneObject&, SceneObject&, Button& b) { b.setEnabled(false); },
         false},
        {"canvas off",
         [](SceneObject& c, SceneObject&, Button&) { c.getComponent<Canvas>()->setEnabled(false); },
         false},
        {"outer canvas off above a nested one that is on",
         [](SceneObject& c, SceneObject& p, Button&) {
             // The panel gets a canvas of its own that stays on, so the refusal can only come from
             // the outer canvas. Looking at the nearest canvas alone would let this click through.
             p.addComponent<Canvas>();
             c.getComponent<Canvas>()->setEnabled(false);
         },
         false},
        {"nested canvas off",
         [](SceneObject&, SceneObject& p, Button&) { p.addComponent<Canvas>()->setEnabled(false); },
         false},
        {"switched off and on again",
         [](SceneObject& c, SceneObject&, Button& b) {
             // Nothing may linger from having been off: once canvas and object are back on, the
             // button clicks as in the "ready" case.
             c.getComponent<Canvas>()->setEnabled(false);
             c.getComponent<Canvas>()->setEnabled(true);
             b.object().setActive(false);
             b.object().setActive(true);
         },
         true},
    };
    // Every case builds its own canvas, so one case's changes cannot leak into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& canvas = makeCanvas(std::string("Canvas ") + c.what);
        SceneObject& panel = makeElement("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {800, 600});
        Button* button = makeButton("Button", panel, {0, 0}, {100, 40});
        int clicks = 0;
        button->onClick.addListener([&clicks] { ++clicks; });
        c.setup(canvas, panel, *button);

        // press() and click() run one after the other on the same button, so the counter goes 0,
        // 1, 2 when clicks are allowed and stays at 0 when they are refused.
        EXPECT_EQ(UiEvents::of(rt.rt()).press(button->object()), c.clicks);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        EXPECT_EQ(button->click(), c.clicks);  // the same rules apply to click()
        EXPECT_EQ(clicks, c.clicks ? 2 : 0);
        // The listener refers to this iteration's counter, so the button has to go before the
        // counter does. The frame lets the runtime carry on without the destroyed canvas.
        rt->destroy(canvas);
        rt.frames(1);
    }
}

TEST_F(ButtonPress, PressOnAnObjectWithoutAButtonIsRefusedWithAWarning) {
    // Created before the press so that the warning falls within the capture.
    LogCapture log;
    SceneObject& canvas = makeCanvas("Canvas");
    SceneObject& plain = makeElement("Plain", canvas, {0, 0}, {0, 0}, {10, 10});
    EXPECT_FALSE(UiEvents::of(rt.rt()).press(plain));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "'Plain' has no Button"));
}

TEST_F(ButtonPress, ButtonWithoutACanvasStillClicksFromCode) {
    // Not drawn and never hit by a pointer, but code may press it.
    auto* button = rt.scene().createObject("Loose").addComponent<Button>();
    int clicks = 0;
    button->onClick.addListener([&clicks] { ++clicks; });
    EXPECT_TRUE(UiEvents::of(rt.rt()).press(button->object()));
    EXPECT_EQ(clicks, 1);
    // Pointer lookup finds nothing for this button, although press() accepted it a moment ago.
    EXPECT_EQ(UiEvents::of(rt.rt()).buttonAt({400, 300}), nullptr);
}

TEST_F(ButtonPress, CodeListenersRunInOrderAndCanBeRemoved) {
    SceneObject& canvas = makeCanvas("Canvas");
    Button* button = makeButton("Button", canvas, {0, 0}, {100, 40});
    std::vector<std::string> calls;
    // The returned handle is what removeListener() takes later; the second listener's handle is
    // not needed, as that one goes with removeAllListeners().
    const auto first = button->onClick.addListener([&calls] { calls.push_back("first"); });
    button->onClick.addListener([&calls] { calls.push_back("second"); });
    button->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    button->onClick.removeListener(first);
    calls.clear();
    button->click();
    EXPECT_EQ(calls, std::vector<std::string>{"second"});

    button->onClick.removeAllListeners();
    calls.clear();
    EXPECT_TRUE(button->click());  // a click with nothing attached is still a click
    EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonPress, TintFollowsInteractableAndPressedState) {
    SceneObject& canvas = makeCanvas("Canvas");
    Button* button = makeButton("Button", canvas, {0, 0}, {100, 40});
    EXPECT_EQ(button->tint(), Color::white());  // no colours: no tint
    button->colors = ButtonColors{};
    // Set to a colour other than white, so the check can tell a real tint from the untinted
    // default.
    button->colors->normalColor = {1, 1, 0, 1};
    EXPECT_EQ(button->tint(), (Color{1, 1, 0, 1}));

    UiEvents& events = UiEvents::of(rt.rt());
    // {50, 20} is the middle of the 100 x 40 button. The assertion stops the test here if the
    // press misses, since the checks after it depend on the press.
    ASSERT_EQ(events.pointerDown({50, 20}), button);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->tint(), button->colors->pressedColor);
    // Cancelling ends the press without a release, so the disabled colour is then checked on a
    // button that is not held.
    events.pointerCancel();
    EXPECT_FALSE(button->isPressed());

    button->interactable = false;
    EXPECT_EQ(button->tint(), button->colors->disabledColor);
    events.pointerDown({50, 20});
    EXPECT_FALSE(button->isPressed());  // a button that cannot click does not look pressed
}

}  // namespace
}  // namespace engine::test
