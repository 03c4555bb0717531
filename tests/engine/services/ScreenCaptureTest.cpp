// The screen-capture service as the runtime drives it: requests wait for the next drawn frame,
// are answered once with the renderer's picture, and fail with a reason when nothing drew one.

#include "engine/services/ScreenCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/services/LogCapture.h"

namespace engine {
namespace {

ScreenImage picture(int width, int height, std::uint8_t value) {
    ScreenImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width * height * 4), value);
    return image;
}

// One frame as the runtime draws it; `image` is what the renderer hands over (if it is asked).
void drawFrame(ScreenCapture& capture, bool renderer, const ScreenImage* image) {
    capture.beginDraw();
    if (renderer && image && capture.wanted())
        capture.provide(*image);
    capture.endDraw(renderer);
}

TEST(ScreenCaptureTest, ARequestIsAnsweredOnceWithTheNextDrawnFrame) {
    ScreenCapture capture;
    const ScreenImage frame = picture(3, 2, 77);
    drawFrame(capture, true, &frame);  // nobody asked: nothing to read back
    EXPECT_EQ(capture.pendingCount(), 0u);

    int calls = 0;
    ScreenCaptureResult heard;
    const auto request = capture.request([&](const ScreenCaptureResult& r) {
        ++calls;
        heard = r;
    });
    const auto second = capture.request();
    EXPECT_FALSE(request->done());
    EXPECT_EQ(capture.pendingCount(), 2u);

    drawFrame(capture, true, &frame);
    ASSERT_TRUE(request->succeeded());
    EXPECT_TRUE(second->succeeded());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(heard.ok);
    EXPECT_EQ(heard.image.width, 3);
    EXPECT_EQ(heard.image.rgba, frame.rgba);
    EXPECT_EQ(second->result().image.rgba, frame.rgba);
    EXPECT_EQ(capture.pendingCount(), 0u);

    drawFrame(capture, true, &frame);
    EXPECT_EQ(calls, 1);
}

TEST(ScreenCaptureTest, ARequestMadeWhileAFrameIsDrawnGetsTheFrameAfter) {
    ScreenCapture capture;
    const ScreenImage first = picture(2, 2, 10);
    const ScreenImage next = picture(2, 2, 20);
    std::shared_ptr<const ScreenCaptureRequest> late;
    capture.request();
    capture.beginDraw();
    late = capture.request();  // e.g. from a label drawn in this frame
    capture.provide(first);
    capture.endDraw(true);
    EXPECT_FALSE(late->done());
    EXPECT_FALSE(capture.wanted());

    // A receiver asking again is answered by the following frame, not at once.
    std::shared_ptr<const ScreenCaptureRequest> again;
    capture.request([&](const ScreenCaptureResult&) { again = capture.request(); });
    drawFrame(capture, true, &next);
    ASSERT_TRUE(late->succeeded());
    EXPECT_EQ(late->result().image.rgba, next.rgba);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->done());
    drawFrame(capture, true, &next);
    EXPECT_TRUE(again->succeeded());
}

TEST(ScreenCaptureTest, WithoutAPictureEveryRequestFailsWithTheReason) {
    ScreenCapture capture;
    // Headless: no renderer.
    const auto headless = capture.request();
    drawFrame(capture, false, nullptr);
    ASSERT_TRUE(headless->done());
    EXPECT_FALSE(headless->succeeded());
    EXPECT_NE(headless->result().error.find("headless"), std::string::npos);
    EXPECT_TRUE(headless->result().image.empty());

    // A renderer that did not hand the frame over, or handed over no pixels.
    const auto unread = capture.request();
    drawFrame(capture, true, nullptr);
    EXPECT_FALSE(unread->succeeded());
    EXPECT_NE(unread->result().error.find("did not"), std::string::npos);
    const ScreenImage broken = [] {
        ScreenImage b = picture(4, 4, 1);
        b.rgba.resize(5);
        return b;
    }();
    const auto truncated = capture.request();
    drawFrame(capture, true, &broken);
    EXPECT_FALSE(truncated->succeeded());
    EXPECT_TRUE(truncated->done());
}

TEST(ScreenCaptureTest, AFailingReceiverIsLoggedAndTheOthersStillHear) {
    LogCapture log;
    ScreenCapture capture;
    bool heard = false;
    capture.request([](const ScreenCaptureResult&) { throw std::runtime_error("disk full"); });
    capture.request([&](const ScreenCaptureResult& r) { heard = r.ok; });
    const ScreenImage frame = picture(1, 1, 5);
    drawFrame(capture, true, &frame);
    EXPECT_TRUE(heard);
    EXPECT_TRUE(log.contains(LogLevel::Error, "disk full"));
}

TEST(ScreenCaptureTest, TheLastFrameComesFromTheRendererWhenItKeepsOne) {
    ScreenCapture capture;
    ScreenCaptureResult none = capture.lastFrame();
    EXPECT_FALSE(none.ok);
    EXPECT_NE(none.error.find("headless"), std::string::npos);

    ScreenImage kept;
    capture.setLastFrameReader([&] { return kept; });
    none = capture.lastFrame();  // a renderer that has not drawn yet
    EXPECT_FALSE(none.ok);
    EXPECT_FALSE(none.error.empty());

    kept = picture(2, 3, 9);
    const ScreenCaptureResult last = capture.lastFrame();
    ASSERT_TRUE(last.ok);
    EXPECT_EQ(last.image.rgba, kept.rgba);
}

}  // namespace
}  // namespace engine
