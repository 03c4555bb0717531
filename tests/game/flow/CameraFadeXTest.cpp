/*
 * Checks the screen fade's opacity over time, its completion callbacks and what happens when fades
 * overlap or have no duration. Time advances in frames of 1/60 s, and a fade takes its first step
 * inside In() or Out() itself, so it is one step ahead of the frames run since. The tolerances on
 * the opacity allow for that step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/flow/CameraFadeX.h"
#include "tests/engine/core/TestRuntime.h"

namespace flow_test {

// The game classes under test.
using namespace game;
namespace {

class CameraFadeXTest : public ::testing::Test {
  protected:
    CameraFadeXTest() {
        auto& canvas = rt.scene().createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        auto& overlay = rt.scene().createObject("Overlay", &canvas.transform());
        image = overlay.addComponent<engine::Image>();
        // Starts hidden, so that an overlay found active was switched on by the fade.
        overlay.setActive(false);
        fade = rt.scene().createObject("Fade").addComponent<CameraFadeX>();
        fade->fadeColor = engine::Color{0.2f, 0.4f, 0.6f, 1.0f};
        fade->fadeImage = engine::refTo(image);
        rt.frames(1);
    }

    // Frames of 1/60 s.
    void runSeconds(double seconds) { rt.frames(static_cast<std::int64_t>(seconds * 60.0 + 0.5)); }
    float alpha() const { return image->color.a; }
    bool overlayShown() const { return image->object().activeSelf(); }

    engine::test::TestRuntime rt;
    engine::Image* image = nullptr;
    CameraFadeX* fade = nullptr;
    std::vector<std::string> completed;
};

TEST_F(CameraFadeXTest, TheFirstFadeRegistersItself) {
    EXPECT_EQ(CameraFadeX::Instance.get(), fade);
    auto* second = rt.scene().createObject("Second").addComponent<CameraFadeX>();
    EXPECT_NE(CameraFadeX::Instance.get(), second);
}

TEST_F(CameraFadeXTest, AFadeInRunsOverRealTimeInTheFadeColourAndThenCompletes) {
    rt->time().setTimeScale(0.0);
    fade->In(0.5f, false, [this] { completed.push_back("in"); });
    EXPECT_TRUE(overlayShown());
    // 0.25 s is 15 frames; with the step taken by In() that makes 16 of 30, an opacity of about
    // 0.533, which the tolerance of 0.04 admits.
    runSeconds(0.25);
    EXPECT_NEAR(alpha(), 0.5f, 0.04f);
    EXPECT_EQ(image->color.r, 0.2f);
    EXPECT_EQ(image->color.g, 0.4f);
    EXPECT_EQ(image->color.b, 0.6f);
    EXPECT_TRUE(completed.empty());
    runSeconds(0.3);
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_EQ(completed, std::vector<std::string>{"in"});
    EXPECT_TRUE(overlayShown());
    EXPECT_FALSE(fade->IsFading());
}

TEST_F(CameraFadeXTest, AFadeOutEndsTransparentAndCanSwitchTheOverlayOff) {
    fade->Out(1.0f, true, [this] { completed.push_back("out"); });
    runSeconds(0.5);
    EXPECT_NEAR(alpha(), 0.5f, 0.03f);
    EXPECT_TRUE(overlayShown());
    runSeconds(0.6);
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(completed, std::vector<std::string>{"out"});
}

TEST_F(CameraFadeXTest, AFadeStartedOverAnotherRestartsAndOnlyTheNewCompletionRuns) {
    fade->In(1.0f, false, [this] { completed.push_back("first"); });
    runSeconds(0.6);
    ASSERT_GT(alpha(), 0.5f);

    fade->In(0.5f, false, [this] { completed.push_back("second"); });
    // From the start of the new curve: one frame of 0.5 s.
    EXPECT_NEAR(alpha(), 1.0f / 30.0f, 0.01f);
    // The timer is a fraction of the duration, not seconds: one frame of 1/60 s in a fade of 0.5 s
    // gives 1/30.
    EXPECT_NEAR(fade->timer, 1.0f / 30.0f, 0.01f);
    runSeconds(0.55);
    EXPECT_EQ(completed, std::vector<std::string>{"second"});
    // Runs well past the time at which the first fade would have ended, so a completion left over
    // from it would show up.
    runSeconds(1.0);
    EXPECT_EQ(completed, std::vector<std::string>{"second"});
}

TEST_F(CameraFadeXTest, TheCurvesAreClampedToTheOpacityRange) {
    // A curve that overshoots at both ends.
    fade->fadeInBehave = engine::AnimationCurve::linear(0.0f, -1.0f, 1.0f, 2.0f);
    // The curve's value is 3t - 1: about -0.35 after 0.2 s and 1.45 after 0.8 s, clamped to 0 and
    // 1. Fading out uses one minus the curve, so the same curve gives 1 first and 0 later.
    fade->fadeOutBehave = fade->fadeInBehave;
    fade->In(1.0f, false);
    runSeconds(0.2);
    EXPECT_EQ(alpha(), 0.0f);
    runSeconds(0.6);
    EXPECT_EQ(alpha(), 1.0f);
    fade->Out(1.0f, false);
    runSeconds(0.2);
    EXPECT_EQ(alpha(), 1.0f);
    runSeconds(0.6);
    EXPECT_EQ(alpha(), 0.0f);
}

TEST_F(CameraFadeXTest, AFadeWithoutDurationEndsAtOnceAtTheCurvesEnd) {
    // A value at neither end, so that the 1.0 below must come from the fade.
    image->color.a = 0.3f;
    fade->In(0.0f, false, [this] { completed.push_back("now"); });
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_EQ(completed, std::vector<std::string>{"now"});
    // A negative duration is handled like zero: the end state is there with no frame run.
    fade->Out(-2.0f, true);
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_FALSE(overlayShown());
}

TEST_F(CameraFadeXTest, ACompletionMayStartTheNextFade) {
    // The second fade is started from within the first one's callback, so the first must be
    // finished with its own state by then or it would overwrite the new fade. Both take 12 steps,
    // which fit in the 30 frames run below.
    fade->In(0.2f, false, [this] {
        completed.push_back("in");
        fade->Out(0.2f, true, [this] { completed.push_back("out"); });
    });
    runSeconds(0.5);
    EXPECT_EQ(completed, (std::vector<std::string>{"in", "out"}));
    EXPECT_FALSE(overlayShown());
}

}  // namespace
}  // namespace flow_test
