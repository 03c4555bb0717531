/*
 * Checks a frame time overlay from its layout through its smoothing to the text it draws. Runtime
 * frames feed the smoothed deltaTime, and the snapshot renderer registered with the runtime
 * records the labels, so tests can compare both the fields and what reached the GUI. Overlays
 * share one static Instance: the first claims it and moves to the persistent scene, and a later
 * one removes itself. Fields that are read on waking have to be set through overlay(configure).
 */
#include "game/performance/visual/FPSDisplay.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/services/Application.h"
#include "engine/ui/UiSnapshotRenderer.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/CaseName.h"

namespace game::test {
namespace {

class FPSDisplayTest : public ::testing::Test {
  protected:
    FPSDisplayTest() { makeRuntime(1920, 1080); }
    // The runtime holds a plain pointer to gui, so the pointer is cleared before the members are
    // destroyed.
    ~FPSDisplayTest() override { runtime->rt().setRenderer(nullptr); }
    // Calling this again replaces the runtime and the overlays in it. The screen size has to be in
    // place before an overlay wakes, because its box is measured then.
    void makeRuntime(int width, int height) {
        engine::RuntimeConfig config;
        config.app.screenWidth = width;
        config.app.screenHeight = height;
        runtime = std::make_unique<engine::test::TestRuntime>(std::move(config));
        runtime->rt().setRenderer(&gui);
    }
    // An overlay on an object of its own; `configure` runs before the object wakes.
    template <class F>
    FPSDisplay& overlay(F configure) {
        engine::SceneObject& o = runtime->scene().createObject("FPS");
        // On an active object the component would wake before configure could set its fields.
        o.setActive(false);
        auto* display = o.addComponent<FPSDisplay>();
        configure(*display);
        o.setActive(true);
        return *display;
    }
    FPSDisplay& overlay() {
        return overlay([](FPSDisplay&) {});
    }

    engine::UiSnapshotRenderer gui;
    std::unique_ptr<engine::test::TestRuntime> runtime;
};

struct ScreenCase {
    int width;
    int height;
    // Expected box height, 2 / 100 of the screen height cut to a whole number: 1080 gives 21.6 and
    // so 21.
    int h;
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.width << " x " << c.height << " screen: a box " << c.h << " high";
}

class FPSDisplayScreenTest : public FPSDisplayTest,
                             public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(FPSDisplayScreenTest, BoxAndFontScaleWithTheScreenHeight) {
    makeRuntime(GetParam().width, GetParam().height);
    FPSDisplay& display = overlay();
    EXPECT_FLOAT_EQ(display.rect.x, 0.0f);
    EXPECT_FLOAT_EQ(display.rect.y, 0.0f);
    EXPECT_FLOAT_EQ(display.rect.width, static_cast<float>(GetParam().width));
    EXPECT_FLOAT_EQ(display.rect.height, static_cast<float>(GetParam().h));
    // The font size is the box height times the overlay's fontSize, here at its default of 3. The
    // drawing test sets 2 and gets 2 * 21 = 42.
    EXPECT_EQ(display.style.fontSize, 3 * GetParam().h);
}

// Heights 149 and 49 give 2.98 and 0.98, which must be cut to 2 and 0; rounding would give 3 and
// 1. A box of height 0 is accepted.
INSTANTIATE_TEST_SUITE_P(Screens, FPSDisplayScreenTest,
                         ::testing::Values(ScreenCase{1920, 1080, 21}, ScreenCase{1280, 720, 14},
                                           ScreenCase{640, 149, 2}, ScreenCase{320, 49, 0}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(FPSDisplayTest, DrawsTheSmoothedFrameTimeAlongTheTop) {
    FPSDisplay& display = overlay([](FPSDisplay& d) {
        d.fpsAnchor = engine::TextAnchor::UpperRight;
        d.fontSize = 2;
    });
    runtime->frames(1);
    // One frame brings the smoothed time to just a tenth of 1/60 s, so a settled value is set by
    // hand and drawn with one more GUI pass. A single label afterwards shows that a pass replaces
    // the labels of the one before.
    display.deltaTime = 1.0f / 60.0f;
    gui.render(runtime->rt());  // the GUI pass of a frame
    ASSERT_EQ(gui.labels().size(), 1u);
    const engine::GuiLabel& label = gui.labels().front();
    EXPECT_EQ(label.text, "16.7 ms (60 fps)");
    EXPECT_FLOAT_EQ(label.rect.width, 1920.0f);
    EXPECT_FLOAT_EQ(label.rect.height, 21.0f);
    EXPECT_EQ(label.style.fontSize, 42);
    EXPECT_EQ(label.style.alignment, engine::TextAnchor::UpperRight);
    EXPECT_EQ(label.style.textColor, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_NEAR(display.fps, 60.0f, 1e-3f);
}

TEST_F(FPSDisplayTest, TheFrameTimeIgnoresTheTimeScale) {
    FPSDisplay& display = overlay();
    runtime->rt().time().setTimeScale(0.0);
    runtime->frames(1);
    const float frame = 1.0f / 60.0f;
    // Smoothing starts at 0 and closes a tenth of the gap each frame: 0.00167 s after the first
    // and 0.00317 s after the second. With scaled time both would be 0.
    EXPECT_NEAR(display.deltaTime, 0.1f * frame, 1e-7f);
    runtime->frames(1);
    EXPECT_NEAR(display.deltaTime, 0.1f * frame + 0.1f * (frame - 0.1f * frame), 1e-7f);
    runtime->rt().time().setTimeScale(3.0);
    // 200 frames leave less than a billionth of the gap. Scaled time would settle at 0.05 s
    // instead.
    runtime->frames(200);
    EXPECT_NEAR(display.deltaTime, frame, 1e-6f);
    EXPECT_EQ(gui.labels().front().text, "16.7 ms (60 fps)");

    runtime->rt().runFrame(0.05);  // one slow frame moves the figure a tenth of the way
    // From 0.0167 s toward 0.05 s this gives 0.02 s.
    EXPECT_NEAR(display.deltaTime, frame + 0.1f * (0.05f - frame), 1e-6f);
}

TEST_F(FPSDisplayTest, ASecondOverlayRemovesItselfAndTheFirstSurvivesSceneChanges) {
    FPSDisplay& first = overlay();
    runtime->frames(1);
    EXPECT_EQ(FPSDisplay::Instance.get(), &first);
    EXPECT_EQ(&first.object().scene(), &runtime->rt().persistentScene());

    FPSDisplay& second = overlay();
    // The second object is destroyed during the next frame, so `second` dangles after it; this
    // reference can still be asked whether the object exists.
    const auto secondObject = second.object().ref();
    runtime->frames(1);
    EXPECT_FALSE(secondObject.get());
    EXPECT_EQ(FPSDisplay::Instance.get(), &first);
    // The one that left drew nothing on its way out.
    EXPECT_EQ(gui.labels().size(), 1u);
}

TEST_F(FPSDisplayTest, SetsTheFrameRateTargetOnlyWhenAsked) {
    overlay();
    EXPECT_EQ(runtime->rt().time().targetFrameRate(), -1);
    // Frees the slot, so the next overlay counts as the first and not as a duplicate that removes
    // itself.
    FPSDisplay::Instance.reset();
    overlay([](FPSDisplay& d) {
        d.SetCustomFrames = true;
        d.frameRate = 30;
    });
    // No frame has run, so the target is set while the object wakes.
    EXPECT_EQ(runtime->rt().time().targetFrameRate(), 30);
}

TEST_F(FPSDisplayTest, BeforeAnyFrameTimeThereIsNoRate) {
    FPSDisplay& display = overlay();
    // A frame of length 0 leaves the smoothed time at 0, where dividing by it would give an
    // infinite rate.
    runtime->rt().runFrame(0.0);
    ASSERT_EQ(gui.labels().size(), 1u);
    EXPECT_FLOAT_EQ(display.fps, 0.0f);
    EXPECT_EQ(gui.labels().front().text, "0.0 ms (0 fps)");
}

struct FormatCase {
    // Placeholders follow the .NET style: {0} is the time, {1} the rate, and the part after the
    // colon sets the digits.
    const char* pattern;
    float ms;
    float fps;
    const char* text;
};
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << "'" << c.pattern << "' with " << c.ms << " ms and " << c.fps << " fps reads '" << c.text
        << "'";
}

class FPSFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FPSFormatTest, Formats) {
    EXPECT_EQ(FPSDisplay::FormatText(GetParam().pattern, GetParam().ms, GetParam().fps),
              GetParam().text);
}

// Halves round up, so 0.25 reads 0.3 where printf would usually give 0.2. Doubled braces print as
// one brace. A placeholder with an unknown index, a name or no closing brace stays in the text as
// written.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FPSFormatTest,
    ::testing::Values(FormatCase{"{0:0.0} ms ({1:0.} fps)", 1000.0f / 60.0f, 60.0f,
                                 "16.7 ms (60 fps)"},
                      FormatCase{"{0:0.0} ms ({1:0.} fps)", 33.333f, 30.0003f, "33.3 ms (30 fps)"},
                      FormatCase{"{0:0.0} ms ({1:0.} fps)", 0.25f, 59.5f, "0.3 ms (60 fps)"},
                      FormatCase{"{1:0.00}|{0}", 2.5f, 12.345678f, "12.35|2.5"},
                      FormatCase{"{{fps}} {1:0}", 0.0f, 7.6f, "{fps} 8"},
                      FormatCase{"{2} {x} {0", 1.0f, 1.0f, "{2} {x} {0"}),
    engine::test::NameFromField<&FormatCase::text>{});

}  // namespace
}  // namespace game::test
