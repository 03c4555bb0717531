/*
 * Checks the toasts of a whole runtime: they move on with its frames even when game time stands
 * still, and they go to the log until a sink is set.
 */
#include "platform/toast/Toasts.h"

#include <gtest/gtest.h>

#include "engine/services/LogCapture.h"
#include "platform/toast/RecordingToastSink.h"
#include "tests/engine/core/TestRuntime.h"

namespace platform {
namespace {

TEST(ToastsTest, ToastsAdvanceOnRealTimeWhileTheGameIsPausedAndLogHeadless) {
    engine::test::TestRuntime rt;
    engine::LogCapture capture;
    Toasts& toasts = Toasts::of(rt.rt());
    rt->time().setTimeScale(0.0);
    toasts.show("Sorry,No Internet Connection", ToastLength::Long);
    toasts.show("next", ToastLength::Short);
    EXPECT_TRUE(capture.contains("Toast (long): Sorry,No Internet Connection"));
    // At 60 frames a second 209 frames are about 3.48 s, just short of the long toast's 3.5 s, and
    // the next frame completes it.
    rt.frames(209);
    EXPECT_EQ(toasts.queue().current()->text, "Sorry,No Internet Connection");
    rt.frames(1);  // 3.5 s
    EXPECT_EQ(toasts.queue().current()->text, "next");
}

TEST(ToastsTest, TheWindowsSinkReplacesTheLogLine) {
    engine::test::TestRuntime rt;
    engine::LogCapture capture;
    RecordingToastSink sink;
    Toasts& toasts = Toasts::of(rt.rt());
    toasts.setSink(&sink);
    toasts.show("drawn", ToastLength::Short);
    ASSERT_EQ(sink.toasts.size(), 1u);
    EXPECT_FALSE(capture.contains("drawn"));
    // The sink is declared after the runtime and so is destroyed first; it is taken out here so
    // that the runtime does not keep a pointer to it.
    toasts.setSink(nullptr);
}

}  // namespace
}  // namespace platform
