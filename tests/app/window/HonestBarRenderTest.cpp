// The object panel's bar as drawn in the window: the tick that marks where the aimed object
// counts as clean stands at its target share of the bar, for low, usual and full targets.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/washing/Paint3D_AlphaChannelCounter.h"
#include "game/washing/Paint3D_AlphaChannelOutput.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"
#include "tests/app/window/GlTestWindow.h"
#include "tests/engine/core/TestRuntime.h"

namespace app::window {
namespace {

// Builds a small canvas with a filled bar and a tick, lets the game's display place the tick for a
// given target, then finds it again by colour in the captured picture. The target travels from the
// washable to its counter during a frame, and the display is refreshed only after that. A further
// frame draws the result, so the capture must come last. The layout constants here are also what
// the expected column is worked out from, so the two change together.
constexpr int kWidth = 400;
constexpr int kHeight = 200;
// The bar as the gameplay UI lays it out: 260 units wide, here one unit a pixel, centred.
constexpr float kBarWidth = 260.0f;
// Follows from centring: (400 - 260) / 2 = 70. Changing the window or bar width means changing
// this too.
constexpr int kBarLeft = 70;

// Must not match the bar's own fill, whose red of 0.35 comes to about 89 and whose blue is at
// full, so it fails on both channels.
bool tickYellow(const std::uint8_t* p) {
    return p[0] > 200 && p[1] > 160 && p[2] < 120;
}

class HonestBarRenderTest : public ::testing::TestWithParam<float> {
  protected:
    void SetUp() override {
        // A skip here returns from SetUp at once and leaves the pointers below null; GoogleTest
        // then does not run the test body.
        KORVANE_OPEN_GL_WINDOW(window, kWidth, kHeight);
        window.attach(rt.rt());
        canvas = &rt.scene().createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
        // The reference resolution equals the window's size, so canvas units and pixels agree and
        // the bar keeps its 260 pixels.
        canvas->addComponent<engine::CanvasScaler>()->referenceResolution = {
            static_cast<float>(kWidth), static_cast<float>(kHeight)};
        auto& back = element("Back", *canvas, {0, 0}, {1, 1}, {0, 0});
        back.addComponent<engine::Image>()->color = engine::Color::black();

        panel = &element("Panel", *canvas, {0, 0}, {1, 1}, {0, 0});
        auto& track = element("Track", *panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {kBarWidth, 14});
        track.addComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.55f};
        auto& bar = element("Bar", *panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {kBarWidth, 14});
        auto* fill = bar.addComponent<engine::Image>();
        fill->color = {0.35f, 0.8f, 1.0f, 1.0f};
        fill->imageType = engine::ImageType::Filled;
        fill->fillMethod = engine::FillMethod::Horizontal;
        fill->fillOrigin = 0;
        // Where the tick starts before the display places it: the middle of the bar.
        auto& tick = element("Tick", bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {4, 24});
        auto* tickImage = tick.addComponent<engine::Image>();
        auto& label = element("TickLabel", bar, {0.5f, 0.0f}, {0.5f, 0.0f}, {130, 18});
        auto* caption = label.addComponent<engine::Text>();
        caption->fontSize = 14;

        auto& ui = rt.scene().createObject("Progress");
        display = ui.addComponent<game::Paint3D_AlphaChannelOutput>();
        display->ObjectsStatsPanel = panel->ref();
        display->fillingImg = engine::refTo(fill);
        display->m_UseImage = true;
        display->m_ShowTarget = true;
        display->targetTick = engine::refTo(tick.getComponent<engine::RectTransform>());
        display->targetTickImage = engine::refTo(tickImage);
        display->targetText = engine::refTo(caption);

        auto& washableObject = rt.scene().createObject("Van");
        counter = washableObject.addComponent<game::Paint3D_AlphaChannelCounter>();
        washable = washableObject.addComponent<game::Paint3D_ObjectToBeWashed>();
        washable->alphaCounter = engine::refTo(counter);
    }

    // Anchors of (0, 0) and (1, 1) with no size stretch the element over its parent; equal anchors
    // make `size` its own width and height.
    engine::SceneObject& element(const std::string& name, engine::SceneObject& parent,
                                 engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                                 engine::Vec2 size) {
        auto& o = rt.scene().createObject(name, &parent.transform());
        auto* r = o.addComponent<engine::RectTransform>();
        r->setAnchors(anchorMin, anchorMax);
        r->sizeDelta = size;
        return o;
    }

    engine::test::TestRuntime rt;
    // Declared after the runtime so that it is destroyed first: its destructor still calls the
    // runtime to take the renderer away.
    test::GlTestWindow window;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* panel = nullptr;
    game::Paint3D_AlphaChannelOutput* display = nullptr;
    game::Paint3D_AlphaChannelCounter* counter = nullptr;
    game::Paint3D_ObjectToBeWashed* washable = nullptr;
};

TEST_P(HonestBarRenderTest, TheTickStandsAtTheTargetShareOfTheBar) {
    const float target = GetParam();
    washable->TargetWashPercentage = target;
    rt.frames(1);  // the washable hands its target to the counter
    ASSERT_EQ(counter->TargetPercentage, target);
    display->SetObjectToBeWashed(true, washable);
    display->Refresh();
    rt.frames(1);
    const ScreenImage shown = window.renderer().capture();

    // The tick's columns in the bar's middle row.
    const int row = kHeight / 2;
    // Stays at -1 until a yellow column turns up, which is how a missing tick is told from one at
    // column 0.
    int first = -1;
    int last = -1;
    for (int x = 0; x < kWidth; ++x) {
        if (tickYellow(shown.at(x, shown.height - 1 - row))) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    ASSERT_GE(first, 0) << "no tick drawn";
    // Column `last` is itself covered, so the right edge is last + 1: columns 198 to 201 give (198
    // + 201 + 1) / 2 = 200, which is the expected 70 + 260 * 50 / 100.
    const float centre = static_cast<float>(first + last + 1) / 2.0f;
    const float expected = static_cast<float>(kBarLeft) + kBarWidth * target / 100.0f;
    EXPECT_NEAR(centre, expected, 1.5f) << "tick from " << first << " to " << last;
    // The tick is 4 units wide, with room for blended edges. As first and last are the outermost
    // yellow columns, stray yellow elsewhere in the row fails here as well.
    EXPECT_LE(last - first + 1, 6);
}

INSTANTIATE_TEST_SUITE_P(Targets, HonestBarRenderTest, ::testing::Values(50.0f, 90.0f, 100.0f),
                         [](const auto& info) {
                             // Gives names such as At50. The cast drops fractions, so two targets
                             // with the same whole part would clash.
                             return "At" + std::to_string(static_cast<int>(info.param));
                         });

}  // namespace
}  // namespace app::window
