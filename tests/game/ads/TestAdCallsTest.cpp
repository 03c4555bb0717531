/*
 * Drives the test panel in a small runtime: a stored score shown as text and raised by rewards,
 * and a screenshot written as a PNG and passed to the share sheet. The panel reads the score in
 * its first frame, so preferences and the text reference must be set before that. A capture is
 * completed by a later frame and needs a renderer, which is why the sharing tests differ in
 * whether one is installed.
 */
#include "game/ads/TestAdCalls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/services/Application.h"
#include "engine/services/LogCapture.h"
#include "engine/services/PngEncoder.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Text.h"
#include "platform/share/Sharing.h"
#include "tests/engine/core/TestRuntime.h"

using namespace game;

namespace {

// Draws every frame as a 4 × 2 picture of half-transparent red.
class RedRenderer final : public engine::FrameRenderer {
  public:
    void render(engine::Runtime& runtime) override {
        // A picture is supplied only when a capture is pending, so frames drawn before the request
        // leave nothing behind.
        if (!runtime.screenCapture().wanted())
            return;
        engine::ScreenImage image;
        image.width = 4;
        image.height = 2;
        // Eight pixels of four bytes each give the 32 bytes of a 4 × 2 image. An alpha of 128
        // makes it visible whether the shared file dropped the transparency.
        for (int i = 0; i < image.width * image.height; ++i)
            image.rgba.insert(image.rgba.end(), {255, 0, 0, 128});
        runtime.screenCapture().provide(image);
    }
};

class TestAdCallsTest : public ::testing::Test {
  protected:
    TestAdCalls* makePanel() {
        engine::SceneObject& object = runtime.scene().createObject("TestPanel");
        auto* text = object.addComponent<engine::Text>();
        auto* panel = object.addComponent<TestAdCalls>();
        // Has to be set before the first frame, when the panel writes the score into this text.
        panel->RewardedText = engine::refTo(text);
        return panel;
    }
    engine::Text& text() {
        // Neither the object nor the component is checked for null, so makePanel must have run
        // first.
        return *runtime.scene().find("TestPanel")->getComponent<engine::Text>();
    }
    std::filesystem::path sharedFile() {
        return runtime->app().temporaryCachePath() / "shared img.png";
    }
    platform::SharePanel& sheet() { return platform::Sharing::of(runtime.rt()).panel(); }

    engine::test::TestRuntime runtime;
};

TEST_F(TestAdCallsTest, ThePanelShowsTheStoredScoreAndARewardAddsThreeHundred) {
    // Stored ahead of the panel's first frame. From there 100 becomes 400 and then 700, and the
    // preference and the text have to move together.
    runtime->prefs().setInt("Score", 100);
    TestAdCalls* panel = makePanel();
    runtime.frames(1);
    EXPECT_EQ(text().text, "100");
    panel->AddReward();
    EXPECT_EQ(runtime->prefs().getInt("Score"), 400);
    EXPECT_EQ(text().text, "400");
    panel->AddReward();
    EXPECT_EQ(runtime->prefs().getInt("Score"), 700);
    EXPECT_EQ(text().text, "700");
}

TEST_F(TestAdCallsTest, WithNothingStoredTheScoreStartsAtZero) {
    TestAdCalls* panel = makePanel();
    runtime.frames(1);
    EXPECT_EQ(text().text, "0");
    panel->AddReward();
    EXPECT_EQ(text().text, "300");
}

TEST_F(TestAdCallsTest, HeadlessTheCaptureFailsWithItsReasonAndNothingIsShared) {
    TestAdCalls* panel = makePanel();
    runtime.frames(1);
    engine::LogCapture log;
    // No renderer is installed, so the next frame has no picture to give; the request ends in a
    // warning, with no sheet and no file left behind.
    panel->TakeScreenShotAndShare();
    runtime.frames(1);
    EXPECT_TRUE(
        log.contains(engine::LogLevel::Warning, "TestAdCalls: the screen could not be captured: "));
    EXPECT_FALSE(sheet().isOpen());
    EXPECT_FALSE(std::filesystem::exists(sharedFile()));
}

TEST_F(TestAdCallsTest, TheDrawnFrameIsSharedAsAnOpaquePngWithTheSubjectAndText) {
    RedRenderer renderer;
    runtime->setRenderer(&renderer);
    TestAdCalls* panel = makePanel();
    runtime.frames(1);
    panel->TakeScreenShotAndShare();
    EXPECT_FALSE(sheet().isOpen()) << "the frame has not been drawn yet";
    runtime.frames(1);
    // The renderer is a local and the runtime holds only its address, so it is taken out before
    // the test returns and the runtime is torn down.
    runtime->setRenderer(nullptr);
    ASSERT_TRUE(sheet().isOpen());
    EXPECT_EQ(sheet().content().subject, "Subject goes here");
    EXPECT_EQ(sheet().content().text, "Check My Progress");
    EXPECT_EQ(sheet().content().files, std::vector<std::filesystem::path>{sharedFile()});

    std::ifstream in(sharedFile(), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // The expected file is the same picture with alpha 255 put through the same encoder, so the
    // bytes can be compared without decoding the PNG.
    engine::ScreenImage opaque;
    opaque.width = 4;
    opaque.height = 2;
    for (int i = 0; i < opaque.width * opaque.height; ++i)
        opaque.rgba.insert(opaque.rgba.end(), {255, 0, 0, 255});
    EXPECT_EQ(bytes, engine::PngEncoder::encode(opaque)) << "the red frame, without its alpha";
}

}  // namespace
