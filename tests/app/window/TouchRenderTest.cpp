// The on-screen touch controls as drawn in the window: the stick and the action buttons show
// where the layout puts them, brighter while pressed, and nothing shows while they are hidden.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ScriptedInput.h"
#include "engine/touch/TouchControls.h"
#include "tests/app/window/GlTestWindow.h"
#include "tests/engine/core/TestRuntime.h"

namespace app::window {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

class TouchRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        KORVANE_OPEN_GL_WINDOW(window, kWidth, kHeight);
        auto controls = std::make_unique<engine::TouchControls>(
            rt.rt(), std::make_unique<engine::ScriptedInput>());
        touch = controls.get();
        rt->setInputSource(std::move(controls));
        window.attach(rt.rt());
    }

    ScreenImage frame() {
        rt.frames(1);
        return window.renderer().capture();
    }

    // Brightness (sum of red, green and blue) at a screen point, origin bottom-left.
    static int brightness(const ScreenImage& image, engine::Vec2 at) {
        const std::uint8_t* p =
            image.at(static_cast<int>(at.x), image.height - 1 - static_cast<int>(at.y));
        return p[0] + p[1] + p[2];
    }

    engine::test::TestRuntime rt;
    test::GlTestWindow window;
    engine::TouchControls* touch = nullptr;  // owned by the runtime
};

TEST_F(TouchRenderTest, StickAndSprayButtonShowWhereTheLayoutSays) {
    touch->setEnabled(false);
    const ScreenImage bare = frame();
    touch->setEnabled(true);
    const ScreenImage shown = frame();
    const engine::TouchLayout& l = touch->layout();
    ASSERT_EQ(l.width, kWidth);

    // The spray button's disc, beside its glyph, and the stick's rim.
    const engine::Vec2 sprayFill = l.spray.center + engine::Vec2{0.75f * l.spray.radius, 0.0f};
    const engine::Vec2 rim =
        l.stickRest.center + engine::Vec2{l.stickRest.radius - 0.006f * l.shorterSide, 0.0f};
    const engine::Vec2 knob = l.stickRest.center;
    for (const engine::Vec2 at : {sprayFill, rim, knob})
        EXPECT_GT(brightness(shown, at), brightness(bare, at) + 30) << at.x << ", " << at.y;
    // Just outside the spray button and the stick, and in the free middle: untouched.
    const engine::Vec2 outside[] = {
        l.spray.center + engine::Vec2{0.0f, -1.3f * l.spray.radius},
        l.stickRest.center + engine::Vec2{1.3f * l.stickRest.radius, 0.0f},
        engine::Vec2{kWidth * 0.5f, kHeight * 0.8f}};
    for (const engine::Vec2 at : outside)
        EXPECT_EQ(brightness(shown, at), brightness(bare, at)) << at.x << ", " << at.y;
}

TEST_F(TouchRenderTest, APressedButtonIsBrighterAndTheStickFollowsTheFinger) {
    const ScreenImage idle = frame();
    const engine::TouchLayout& l = touch->layout();
    const engine::Vec2 sprayFill = l.spray.center + engine::Vec2{0.75f * l.spray.radius, 0.0f};
    // The stick taken further up the left zone: it is drawn there, no longer at rest.
    const engine::Vec2 landed{0.3f * kWidth, 0.7f * kHeight};
    touch->fingerDown(1, l.spray.center);
    touch->fingerDown(2, landed);
    const ScreenImage pressed = frame();
    EXPECT_GT(brightness(pressed, sprayFill), brightness(idle, sprayFill) + 20);
    EXPECT_GT(brightness(pressed, landed), brightness(idle, landed) + 30);
    EXPECT_LT(brightness(pressed, l.stickRest.center), brightness(idle, l.stickRest.center));
}

TEST_F(TouchRenderTest, NothingIsDrawnWhileTheGameStandsStill) {
    touch->setEnabled(false);
    const ScreenImage bare = frame();
    touch->setEnabled(true);
    rt->time().setTimeScale(0.0);
    const ScreenImage paused = frame();
    ASSERT_EQ(paused.rgba.size(), bare.rgba.size());
    EXPECT_TRUE(paused.rgba == bare.rgba);
}

}  // namespace
}  // namespace app::window
