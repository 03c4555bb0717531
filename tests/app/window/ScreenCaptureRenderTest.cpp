// The runtime's screen capture with the window's renderer drawing (the frame as shown, UI
// included, whether frames are kept or drawn straight into the window), and without one.

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/ScreenCapture.h"
#include "tests/app/window/GlTestWindow.h"
#include "tests/engine/core/TestRuntime.h"

namespace app::window {
namespace {

// Checks how a drawn frame comes back out of the runtime's screen capture. The fixture attaches a
// window of this size to a test runtime and puts a green wall on the left half of the view, so one
// pixel from each side tells whether the picture is the scene as drawn. A capture is requested
// first and answered by the next rt.frames(1), while lastFrame() reads back what the renderer has
// kept. The last test attaches no window and expects an error in place of a picture.
constexpr int kWidth = 96;
constexpr int kHeight = 64;

class ScreenCaptureRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        KORVANE_OPEN_GL_WINDOW(window, kWidth, kHeight);
        window.attach(rt.rt());
        rt.scene().createObject("Camera").addComponent<engine::Camera>();
        // A green wall filling the left half of the view.
        auto& wall = rt.scene().createObject("Wall");
        // The box is 4 wide and centred at x = -2, so it spans -4 to 0 and its right edge falls on
        // the middle of the view. The sampled columns, 12 and 84 of 96, lie well to either side of
        // that edge.
        wall.transform().setPosition({-2.0f, 0.0f, 3.0f});
        wall.addComponent<engine::MeshFilter>()->mesh =
            std::make_shared<engine::Mesh>(engine::MeshPrimitives::box({4.0f, 8.0f, 0.1f}));
        auto m = std::make_shared<engine::Material>();
        m->setColor(engine::Color{0.0f, 1.0f, 0.0f, 1.0f});
        m->setColor("_EmissionColor", engine::Color{0.0f, 0.5f, 0.0f, 1.0f});
        // The fixture adds no light, so the emission gives the wall some green that does not
        // depend on lighting, which green() needs to see above 150.
        m->enableKeyword("EMISSION");
        wall.addComponent<engine::MeshRenderer>()->setSharedMaterial(m);
    }

    static bool green(const std::uint8_t* p) { return p[1] > 150 && p[0] < 80 && p[2] < 80; }

    engine::test::TestRuntime rt;
    test::GlTestWindow window;
};

TEST_F(ScreenCaptureRenderTest, ARequestGetsTheNextFrameAsDrawn) {
    for (bool kept : {true, false}) {
        window.renderer().setKeepFrame(kept);
        rt.frames(1);
        int calls = 0;
        const auto request =
            rt->screenCapture().request([&](const engine::ScreenCaptureResult&) { ++calls; });
        // The request stays open until a frame has been drawn after it; the frame drawn before it
        // does not count.
        EXPECT_FALSE(request->done());
        rt.frames(1);
        ASSERT_TRUE(request->succeeded()) << request->result().error;
        EXPECT_EQ(calls, 1);
        const engine::ScreenImage& shot = request->result().image;
        ASSERT_EQ(shot.width, kWidth);
        ASSERT_EQ(shot.height, kHeight);
        EXPECT_TRUE(green(shot.at(kWidth / 8, kHeight / 2))) << "kept " << kept;
        EXPECT_FALSE(green(shot.at(kWidth * 7 / 8, kHeight / 2))) << "kept " << kept;
        EXPECT_EQ(shot.at(kWidth / 2, kHeight / 2)[3], 255);
    }
}

TEST_F(ScreenCaptureRenderTest, TheLastFrameIsThereOnlyWhenFramesAreKept) {
    window.renderer().setKeepFrame(true);
    EXPECT_FALSE(rt->screenCapture().lastFrame().ok) << "nothing drawn yet";
    rt.frames(1);
    const engine::ScreenCaptureResult last = rt->screenCapture().lastFrame();
    ASSERT_TRUE(last.ok) << last.error;
    EXPECT_TRUE(green(last.image.at(kWidth / 8, kHeight / 2)));
    window.renderer().setKeepFrame(false);
    rt.frames(1);
    // The frame kept earlier must not be handed out once keeping is off, even though another frame
    // has been drawn since.
    EXPECT_FALSE(rt->screenCapture().lastFrame().ok);
    window.detach();
    const engine::ScreenCaptureResult headless = rt->screenCapture().lastFrame();
    EXPECT_FALSE(headless.ok);
    EXPECT_NE(headless.error.find("headless"), std::string::npos);
}

// No display needed: a runtime without a renderer answers with a failure, not silence.
TEST(HeadlessScreenCaptureTest, WithoutARendererARequestFailsAtTheEndOfTheFrame) {
    engine::test::TestRuntime rt;
    bool heard = false;
    engine::ScreenCaptureResult result;
    const auto request = rt->screenCapture().request([&](const engine::ScreenCaptureResult& r) {
        heard = true;
        result = r;
    });
    rt.frames(1);
    ASSERT_TRUE(heard);
    EXPECT_TRUE(request->done());
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.image.empty());
    EXPECT_NE(result.error.find("no renderer"), std::string::npos) << result.error;
    // A failed request has to leave the queue as well, or it would be answered again at the end of
    // later frames.
    EXPECT_EQ(rt->screenCapture().pendingCount(), 0u);
}

}  // namespace
}  // namespace app::window
