/*
 * Checks the labels that components draw from onGui() and the draw list a renderer receives.
 * Rendering a frame runs the GUI step of enabled components, their labels collect in GuiLabels,
 * and the snapshot renderer keeps what it was given for the tests to read. Labels last for one
 * frame, so a component has to add them again each time. Without a renderer the GUI step does not
 * run.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/ui/GuiLabels.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSnapshotRenderer.h"

namespace engine::test {
namespace {

// Shows the frame number in a strip along the top of the screen, on every frame or only on
// odd ones.
class FrameLabel : public Component {
    KORVANE_COMPONENT(FrameLabel)
    bool oddFramesOnly = false;
    // Counted before the early return, so even frames that add no label are included.
    int guiCalls = 0;

  protected:
    void onGui() override {
        ++guiCalls;
        const std::int64_t frame = runtime().frameCount();
        if (oddFramesOnly && frame % 2 == 0)
            return;
        // Whole-number arithmetic, multiplying first: 1080 * 2 / 100 is 21, whereas dividing 2 by
        // 100 first would give 0.
        const int h = runtime().app().screenHeight() * 2 / 100;
        GuiStyle style;
        style.fontSize = 3 * h;
        style.textColor = {1, 0, 0, 1};
        GuiLabels::of(runtime()).label(
            Rect{0, 0, static_cast<float>(runtime().app().screenWidth()), static_cast<float>(h)},
            "frame " + std::to_string(frame), style);
    }
};

class GuiLabelsTest : public UiFixture {
  protected:
    // The snapshot belongs to this class and is destroyed before the base fixture's members, so it
    // is detached first; otherwise the runtime would be left pointing at a dead renderer.
    ~GuiLabelsTest() override { rt->setRenderer(nullptr); }
    UiSnapshotRenderer snapshot;
};

TEST_F(GuiLabelsTest, WithoutARendererNoGuiStepRuns) {
    auto* label = rt.scene().createObject("Fps").addComponent<FrameLabel>();
    rt.frames(3);
    EXPECT_EQ(label->guiCalls, 0);
    EXPECT_TRUE(GuiLabels::of(rt.rt()).labels().empty());
}

TEST_F(GuiLabelsTest, EachFrameShowsOnlyItsOwnLabels) {
    rt->app().setScreenSize(1920, 1080);
    auto* label = rt.scene().createObject("Fps").addComponent<FrameLabel>();
    rt->setRenderer(&snapshot);
    // Two frames, yet one label is expected below: the first frame's label must not pile up.
    rt.frames(2);

    ASSERT_EQ(snapshot.labels().size(), 1u);
    const GuiLabel& shown = snapshot.labels().front();
    EXPECT_EQ(shown.text, "frame " + std::to_string(rt->frameCount()));
    EXPECT_EQ(shown.rect, (Rect{0, 0, 1920, 21}));  // 2 % of 1080, whole pixels
    EXPECT_EQ(shown.style.fontSize, 63);
    // Labels measure y from the top while screen rectangles measure it from the bottom, so the
    // strip starts at 1080 - 0 - 21 = 1059.
    EXPECT_EQ(shown.screenRect(1080), (Rect{0, 1059, 1920, 21}));  // along the top
    EXPECT_EQ(GuiLabels::of(rt.rt()).frame(), rt->frameCount());

    // Labels only on odd frames: an even frame's list is empty again.
    label->oddFramesOnly = true;
    // From an even count the next frame is odd; from an odd one it takes two. The single frame
    // further down is then sure to be even.
    rt.frames(rt->frameCount() % 2 == 0 ? 1 : 2);  // to an odd frame
    EXPECT_EQ(snapshot.labels().size(), 1u);
    rt.frames(1);
    EXPECT_TRUE(snapshot.labels().empty());
    EXPECT_TRUE(GuiLabels::of(rt.rt()).labels().empty());
    EXPECT_EQ(snapshot.framesRendered(), rt->frameCount());

    // A disabled component gets no GUI step.
    label->setEnabled(false);
    // Comparing the count of calls shows that the step itself is skipped, not just that no label
    // came out.
    const int calls = label->guiCalls;
    rt.frames(2);
    EXPECT_EQ(label->guiCalls, calls);
}

TEST_F(GuiLabelsTest, LabelsAddedOutsideTheGuiPassAreDroppedAtTheEndOfTheFrame) {
    GuiLabels& gui = GuiLabels::of(rt.rt());
    // Added between frames and with no renderer attached, so this also shows that the clearing
    // does not depend on rendering.
    gui.label({0, 0, 10, 10}, "stray");
    EXPECT_EQ(gui.labels().size(), 1u);
    rt.frames(1);
    EXPECT_TRUE(gui.labels().empty());
}

TEST_F(GuiLabelsTest, SnapshotListsShownGraphicsBackToFront) {
    SceneObject& canvas = makeCanvas("Canvas");
    Button* button = makeButton("Button", canvas, {10, 10}, {100, 40});
    button->getComponent<Image>()->color = {0.4f, 0.2f, 1, 1};
    button->colors = ButtonColors{};
    button->colors->normalColor = {0.5f, 1, 1, 1};
    SceneObject& label = makeElement("Label", button->object(), {0.5f, 0.5f}, {0, 0}, {80, 30});
    label.addComponent<Text>()->text = "Go";
    SceneObject& hidden = makeElement("Hidden", canvas, {0, 0}, {0, 0}, {10, 10});
    hidden.addComponent<Image>()->color = Color::clear();  // nothing to show
    // Sorting order 10 would put this canvas in front; being switched off, it must add nothing at
    // all.
    SceneObject& off = makeCanvas("Off", 10);
    makeButton("OffButton", off, {0, 0}, {10, 10});
    off.getComponent<Canvas>()->setEnabled(false);

    rt->setRenderer(&snapshot);
    rt.frames(1);
    const auto& items = snapshot.drawList();
    // Four graphics get created, but the fully transparent image and the one on the disabled
    // canvas are left out.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].graphic, button->getComponent<Image>());
    // Image colour times tint, channel by channel: 0.4 * 0.5 = 0.2, 0.2 * 1 = 0.2.
    EXPECT_EQ(items[0].color, (Color{0.2f, 0.2f, 1, 1}));  // tinted by the button
    // Corner 0 is at the left edge, x = 10, and corner 2 at the top, y = 10 + 40 = 50.
    EXPECT_NEAR(items[0].screenCorners[0].x, 10, 1e-4f);
    EXPECT_NEAR(items[0].screenCorners[2].y, 50, 1e-4f);
    EXPECT_EQ(items[1].graphic, label.getComponent<Text>());
    EXPECT_EQ(items[1].color, label.getComponent<Text>()->color);  // only images are tinted
}

}  // namespace
}  // namespace engine::test
