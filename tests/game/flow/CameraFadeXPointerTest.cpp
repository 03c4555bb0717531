// A fade's overlay over a button: the pointer (and keyboard navigation) cannot reach the
// button while any of the overlay shows.

#include <gtest/gtest.h>

#include <memory>

#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiNavigation.h"
#include "game/flow/CameraFadeX.h"
#include "tests/engine/core/TestRuntime.h"

namespace flow_test {

// The game classes under test.
using namespace game;
namespace {

class CameraFadeXPointerTest : public ::testing::Test {
  protected:
    CameraFadeXPointerTest() {
        rt->app().setScreenSize(800, 600);
        auto& menu = rt.scene().createObject("Menu");
        menu.addComponent<engine::Canvas>();
        auto& buttonObject = rt.scene().createObject("Play", &menu.transform());
        auto* rect = buttonObject.addComponent<engine::RectTransform>();
        rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->sizeDelta = {200, 80};
        buttonObject.addComponent<engine::Image>();
        button = buttonObject.addComponent<engine::Button>();
        button->onClick.addListener([this] { ++clicks; });

        // The overlay as the menus author it: full screen on a canvas in front, taking no
        // touches of its own accord.
        auto& fadeCanvas = rt.scene().createObject("Fade");
        fadeCanvas.addComponent<engine::Canvas>()->sortingOrder = 100;
        auto& overlay = rt.scene().createObject("Overlay", &fadeCanvas.transform());
        auto* overlayRect = overlay.addComponent<engine::RectTransform>();
        overlayRect->setAnchors({0, 0}, {1, 1});
        overlayRect->sizeDelta = {0, 0};
        image = overlay.addComponent<engine::Image>();
        image->raycastTarget = false;
        fade = fadeCanvas.addComponent<CameraFadeX>();
        fade->fadeImage = engine::refTo(image);
        engine::UiEvents::of(rt.rt()).setFollowsMouse(true);
        rt.input().setMousePosition({400, 300});  // the button's centre
        rt.frames(1);
    }

    // A mouse click at the button's centre: down one frame, up the next.
    void clickMouse() {
        rt.input().press(engine::KeyCode::Mouse0);
        rt.frames(1);
        rt.input().release(engine::KeyCode::Mouse0);
        rt.frames(1);
    }

    bool reachable() { return engine::UiEvents::of(rt.rt()).buttonAt({400, 300}) == button; }

    engine::test::TestRuntime rt;
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;
    CameraFadeX* fade = nullptr;
    int clicks = 0;
};

TEST_F(CameraFadeXPointerTest, AFadeOutBlocksClicksUntilTheOverlayIsClear) {
    // Kept active at the end, so only its opacity can let the pointer through.
    fade->Out(0.5f, false);
    EXPECT_FALSE(reachable());
    clickMouse();
    EXPECT_EQ(clicks, 0);
    rt.frames(24);  // 27 of its 30 steps: nearly clear, but not quite
    EXPECT_GT(image->color.a, 0.0f);
    EXPECT_FALSE(reachable());
    EXPECT_FALSE(engine::UiEvents::of(rt.rt()).pointerDown({400, 300}));
    EXPECT_FALSE(engine::UiEvents::of(rt.rt()).pointerUp({400, 300}));

    rt.frames(5);
    ASSERT_FALSE(fade->IsFading());
    ASSERT_TRUE(image->object().activeSelf());
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_TRUE(reachable());
    clickMouse();
    EXPECT_EQ(clicks, 1);
}

TEST_F(CameraFadeXPointerTest, AFadeInBlocksFromItsFirstFrameAndTheOpaqueOverlayKeepsBlocking) {
    EXPECT_TRUE(reachable());
    fade->In(0.5f, false);
    EXPECT_GT(image->color.a, 0.0f);
    EXPECT_FALSE(reachable());
    rt.frames(40);
    ASSERT_FALSE(fade->IsFading());
    EXPECT_EQ(image->color.a, 1.0f);
    clickMouse();
    EXPECT_EQ(clicks, 0);
}

TEST_F(CameraFadeXPointerTest, KeyboardNavigationSkipsAButtonUnderAFade) {
    fade->Out(0.5f, true);
    engine::UiNavigation& nav = engine::UiNavigation::of(rt.rt());
    rt.input().tap(engine::KeyCode::DownArrow);
    rt.frames(1);
    EXPECT_EQ(nav.selected(), nullptr);
    rt.frames(40);  // clear, and switched off
    rt.input().tap(engine::KeyCode::DownArrow);
    rt.frames(1);
    EXPECT_EQ(nav.selected(), button);
}

}  // namespace
}  // namespace flow_test
