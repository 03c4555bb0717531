// The button chosen by keyboard or controller, as drawn in the window: a yellow ring round
// its face, under the face and gone when nothing is chosen.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNavigation.h"
#include "tests/app/window/GlTestWindow.h"
#include "tests/engine/core/TestRuntime.h"

namespace app::window {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

bool yellow(const std::uint8_t* p) {
    return p[0] > 200 && p[1] > 170 && p[2] < 110;
}
bool blue(const std::uint8_t* p) {
    return p[0] < 60 && p[1] < 60 && p[2] > 200;
}

class SelectionRingRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        KORVANE_OPEN_GL_WINDOW(window, kWidth, kHeight);
        window.attach(rt.rt());
        auto& canvas = rt.scene().createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        // A 100 x 60 blue button in the middle of the screen: x 110..210, y 90..150.
        auto& o = rt.scene().createObject("Button", &canvas.transform());
        auto* r = o.addComponent<engine::RectTransform>();
        r->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r->sizeDelta = {100, 60};
        o.addComponent<engine::Image>()->color = engine::Color{0.0f, 0.0f, 1.0f, 1.0f};
        button = o.addComponent<engine::Button>();
    }

    // The pixel at a screen point (origin bottom-left).
    const std::uint8_t* at(const ScreenImage& image, int x, int y) {
        return image.at(x, image.height - 1 - y);
    }

    engine::test::TestRuntime rt;
    test::GlTestWindow window;
    engine::Button* button = nullptr;
};

TEST_F(SelectionRingRenderTest, TheChosenButtonHasARingThatGoesWithTheChoice) {
    rt.frames(1);
    ScreenImage shown = window.renderer().capture();
    EXPECT_FALSE(yellow(at(shown, 108, 120)));

    engine::UiNavigation::of(rt.rt()).select(button);
    rt.frames(1);
    shown = window.renderer().capture();
    // Just outside each side of the face, and the face itself still blue on top.
    EXPECT_TRUE(yellow(at(shown, 107, 120)));
    EXPECT_TRUE(yellow(at(shown, 212, 120)));
    EXPECT_TRUE(yellow(at(shown, 160, 87)));
    EXPECT_TRUE(yellow(at(shown, 160, 152)));
    EXPECT_TRUE(blue(at(shown, 160, 120)));
    EXPECT_FALSE(yellow(at(shown, 100, 120)));  // a ring, not a flood

    engine::UiNavigation::of(rt.rt()).select(nullptr);
    rt.frames(1);
    shown = window.renderer().capture();
    EXPECT_FALSE(yellow(at(shown, 107, 120)));
}

}  // namespace
}  // namespace app::window
