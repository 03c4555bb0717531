// The UI as drawn in the window: canvas texts (CJK included) scaled from the reference
// resolution, filled images, and the immediate-mode labels.

#include <gtest/gtest.h>

#include <string>

#include "app/window/GlUiPass.h"
#include "app/window/GlUiRenderer.h"
#include "app/window/TextRenderer.h"
#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GuiLabels.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/app/window/GlTestWindow.h"
#include "tests/engine/core/TestRuntime.h"

namespace app::window {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Counts the pixels in a screen rectangle (origin bottom-left, as the UI is laid out) that
// pass the test.
template <class Test>
int countPixels(const ScreenImage& image, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = image.at(x, image.height - 1 - y);
            if (test(p))
                ++n;
        }
    }
    return n;
}

bool bright(const std::uint8_t* p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}

class UiRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        KORVANE_OPEN_GL_WINDOW(window, kWidth, kHeight);
        window.attach(rt.rt());
        canvas = &rt.scene().createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
        auto* scaler = canvas->addComponent<engine::CanvasScaler>();
        scaler->referenceResolution = {640.0f, 480.0f};  // half scale on this screen
        auto& back = element("Back", {0, 0}, {1, 1}, {0, 0});
        back.addComponent<engine::Image>()->color = engine::Color::black();
    }

    engine::SceneObject& element(const std::string& name, engine::Vec2 anchorMin,
                                 engine::Vec2 anchorMax, engine::Vec2 size) {
        auto& o = rt.scene().createObject(name, &canvas->transform());
        auto* r = o.addComponent<engine::RectTransform>();
        r->setAnchors(anchorMin, anchorMax);
        r->sizeDelta = size;
        return o;
    }

    engine::Text* text(const std::string& content) {
        auto& o = element("Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {400.0f, 120.0f});
        auto* t = o.addComponent<engine::Text>();
        t->text = content;
        t->fontSize = 48;
        t->alignment = engine::TextAnchor::MiddleCenter;
        t->color = engine::Color::white();
        return t;
    }

    ScreenImage frame() {
        rt.frames(1);
        return window.renderer().capture();
    }

    engine::test::TestRuntime rt;
    test::GlTestWindow window;
    engine::SceneObject* canvas = nullptr;
};

TEST_F(UiRenderTest, CjkTextIsDrawnInItsRectScaledByTheCanvas) {
    engine::Text* label = text("已清洗");
    const ScreenImage shown = frame();
    // The label's rect: 200 × 60 pixels round the centre at half scale.
    const int inside = countPixels(shown, 60, 90, 260, 150, bright);
    const int outside = countPixels(shown, 0, 0, kWidth, 90, bright) +
                        countPixels(shown, 0, 150, kWidth, kHeight, bright);
    EXPECT_GT(inside, 80) << "the text was not drawn";
    EXPECT_EQ(outside, 0);
    // Three glyphs at 24 pixels: narrower than the rect, centred.
    const int leftMargin = countPixels(shown, 60, 90, 110, 150, bright);
    const int rightMargin = countPixels(shown, 210, 90, 260, 150, bright);
    EXPECT_EQ(leftMargin, 0);
    EXPECT_EQ(rightMargin, 0);

    label->text = "";
    EXPECT_EQ(countPixels(frame(), 0, 0, kWidth, kHeight, bright), 0);
}

TEST_F(UiRenderTest, FilledImageShowsItsFillAmount) {
    auto& bar = element("Bar", {0, 0}, {1, 1}, {0, 0});
    auto* image = bar.addComponent<engine::Image>();
    image->color = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
    image->imageType = engine::ImageType::Filled;
    image->fillMethod = engine::FillMethod::Horizontal;
    image->setFillAmount(0.5f);
    const ScreenImage shown = frame();
    const auto red = [](const std::uint8_t* p) { return p[0] > 200 && p[1] < 50; };
    EXPECT_EQ(countPixels(shown, 0, 0, 150, kHeight, red), 150 * kHeight);
    EXPECT_EQ(countPixels(shown, 170, 0, kWidth, kHeight, red), 0);
}

TEST_F(UiRenderTest, ImageColourAndAlphaBlendOverWhatIsBelow) {
    auto& veil = element("Veil", {0, 0}, {1, 1}, {0, 0});
    veil.addComponent<engine::Image>()->color = engine::Color{1.0f, 1.0f, 1.0f, 0.5f};
    const ScreenImage shown = frame();
    const std::uint8_t* p = shown.at(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(p[0], 128, 3);
    EXPECT_NEAR(p[1], 128, 3);
}

// Shows a label from its GUI step, as the frame-time display does.
class LabelShower : public engine::Component {
    KORVANE_COMPONENT(LabelShower)
    static void describe(engine::ComponentTypeBuilder<LabelShower>&) {}
    std::string text = "16.7 ms";

  protected:
    void onGui() override {
        engine::GuiStyle style;
        style.fontSize = 20;
        engine::GuiLabels::of(runtime()).label(engine::Rect{0, 0, 160, 40}, text, style);
    }
};

TEST_F(UiRenderTest, ImmediateModeLabelsAreDrawnFromTheTopLeft) {
    canvas->setActive(false);
    auto* shower = rt.scene().createObject("Fps").addComponent<LabelShower>();
    const ScreenImage shown = frame();
    // GUI space has its origin at the top left: the label is in the top strip.
    EXPECT_GT(countPixels(shown, 0, kHeight - 40, 160, kHeight, bright), 20);
    EXPECT_EQ(countPixels(shown, 0, 0, kWidth, kHeight - 40, bright), 0);
    shower->setEnabled(false);
    EXPECT_EQ(countPixels(frame(), 0, 0, kWidth, kHeight, bright), 0);
}

// The UI's draws go to the GPU in one buffer upload per frame; drawn so or one upload per
// draw, the frame is the same to the last bit: overlapping see-through panels of one colour
// (which share a draw call), a round fill, texts in two colours and a label.
TEST_F(UiRenderTest, TheBatchedPassDrawsTheSamePixelsAsOneUploadPerDraw) {
    const auto panel = [&](const std::string& name, engine::Vec2 min, engine::Vec2 max,
                           engine::Color color) {
        auto& o = element(name, min, max, {0, 0});
        auto* image = o.addComponent<engine::Image>();
        image->color = color;
        return image;
    };
    const engine::Color veil{1.0f, 1.0f, 1.0f, 0.3f};
    panel("Veil1", {0.1f, 0.1f}, {0.6f, 0.6f}, veil);
    panel("Veil2", {0.3f, 0.3f}, {0.8f, 0.8f}, veil);
    panel("Veil3", {0.45f, 0.05f}, {0.95f, 0.5f}, veil);
    auto* ring = panel("Ring", {0.05f, 0.55f}, {0.35f, 0.95f}, {0.9f, 0.2f, 0.1f, 0.8f});
    ring->imageType = engine::ImageType::Filled;
    ring->fillMethod = engine::FillMethod::Radial360;
    ring->setFillAmount(0.7f);
    text("Washed 90%");
    engine::Text* second = text("已清洗");
    second->color = engine::Color{0.2f, 0.9f, 1.0f, 0.9f};
    second->fontSize = 30;
    panel("Tint", {0.2f, 0.4f}, {0.9f, 0.7f}, {0.1f, 0.8f, 0.2f, 0.35f});
    rt.scene().createObject("Fps").addComponent<LabelShower>();

    GlUiPass& pass = window.renderer().ui().pass();
    pass.setBatched(true);
    const ScreenImage batched = frame();
    const int batchedUploads = pass.uploads();
    const int batchedCalls = pass.drawCalls();
    pass.setBatched(false);
    const ScreenImage oneByOne = frame();
    const int singleUploads = pass.uploads();
    pass.setBatched(true);

    ASSERT_EQ(batched.width, oneByOne.width);
    ASSERT_EQ(batched.height, oneByOne.height);
    EXPECT_GT(countPixels(batched, 0, 0, kWidth, kHeight, bright), 20) << "nothing was drawn";
    EXPECT_TRUE(batched.rgba == oneByOne.rgba) << "the batched UI differs";
    EXPECT_EQ(batchedUploads, 1);
    // Back, three veils, ring, two texts, tint and the label: one upload each unbatched; the
    // veils, one colour and no texture, share a draw call batched.
    EXPECT_EQ(singleUploads, 9);
    EXPECT_EQ(batchedCalls, 7);
}

// Text layout without a window: SDL2_ttf alone.
TEST(TextRendererTest, CjkCharactersComeFromTheCjkFontAndDiffer) {
    TextRenderer fonts;
    if (!fonts.available())
        GTEST_SKIP() << "SDL2_ttf did not start";
    const TextImage a = fonts.render(U"已", 32, false, 0, LineAlign::Left);
    const TextImage b = fonts.render(U"清", 32, false, 0, LineAlign::Left);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    // A missing glyph would be the same empty box for both.
    EXPECT_NE(a.rgba, b.rgba);
    int covered = 0;
    for (std::size_t i = 3; i < a.rgba.size(); i += 4)
        covered += a.rgba[i] > 128;
    EXPECT_GT(covered, 40);
}

TEST(TextRendererTest, LinesBreakAtNewlinesAndWithinTheWrapWidth) {
    TextRenderer fonts;
    if (!fonts.available())
        GTEST_SKIP() << "SDL2_ttf did not start";
    const TextImage one = fonts.render(U"Washed 90%", 20, false, 0, LineAlign::Left);
    const TextImage two = fonts.render(U"Washed\n90%", 20, false, 0, LineAlign::Left);
    const TextImage wrapped =
        fonts.render(U"Washed 90%", 20, false, one.width / 2 + 8, LineAlign::Left);
    const TextImage cjkWrapped = fonts.render(U"已清洗已清洗", 20, false, 50, LineAlign::Left);
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(two.height, one.height * 2);
    EXPECT_LT(two.width, one.width);
    EXPECT_EQ(wrapped.height, one.height * 2);
    EXPECT_GE(cjkWrapped.height, fonts.render(U"已", 20, false, 0, LineAlign::Left).height * 2);
    EXPECT_LE(cjkWrapped.width, 52);
}

}  // namespace
}  // namespace app::window
