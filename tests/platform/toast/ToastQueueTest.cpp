/*
 * Checks the queue that shows toasts one after another. The first toast starts as soon as it is
 * asked for and the rest wait; time passed to update uses up the current one and starts the next.
 * A sink, if there is one, is told of a toast when it starts, not when it is queued. The queue has
 * no clock of its own, so each test decides how much time passes.
 */
#include "platform/toast/ToastQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/LogCapture.h"
#include "platform/toast/LogToastSink.h"
#include "platform/toast/RecordingToastSink.h"

namespace platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs frames of 1/60 s until the toast on screen changes; the seconds it stayed.
double secondsOnScreen(ToastQueue& queue) {
    const Toast* first = queue.current();
    // Copied, because update may drop the toast that the pointer leads to.
    const std::string text = first ? first->text : "";
    int frames = 0;
    // The change is seen by the text, so two equal toasts in a row would count as one. The frame
    // limit ends the loop if a toast never leaves.
    while (queue.current() && queue.current()->text == text && frames < 100000) {
        queue.update(kFrame);
        ++frames;
    }
    return frames * kFrame;
}

struct LengthCase {
    ToastLength length;
    double seconds;
};

TEST(ToastQueueTest, AToastStaysForItsLengthInRealTime) {
    const std::vector<LengthCase> cases = {{ToastLength::Long, 3.5}, {ToastLength::Short, 2.0}};
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        ToastQueue queue;
        queue.show("Sorry,No Video Available", c.length);
        ASSERT_NE(queue.current(), nullptr);
        EXPECT_DOUBLE_EQ(queue.secondsLeft(), c.seconds);
        // 3.5 s is 210 frames and 2 s is 120. One frame of tolerance covers the rounding that adds
        // up over many steps of 1/60.
        EXPECT_NEAR(secondsOnScreen(queue), c.seconds, kFrame);
        EXPECT_EQ(queue.current(), nullptr);
    }
}

TEST(ToastQueueTest, ToastsShowOneAtATimeInTheOrderAsked) {
    RecordingToastSink sink;
    ToastQueue queue(&sink);
    queue.show("first", ToastLength::Long);
    queue.show("second", ToastLength::Short);
    queue.show("third", ToastLength::Long);
    ASSERT_EQ(sink.toasts.size(), 1u);  // the others wait their turn
    EXPECT_EQ(queue.current()->text, "first");
    EXPECT_EQ(queue.waiting(), 2u);

    queue.update(3.4);
    EXPECT_EQ(queue.current()->text, "first");
    // 3.4 + 0.1 reaches the full 3.5 s of a long toast, so the next starts with its whole 2 s.
    queue.update(0.1);
    EXPECT_EQ(queue.current()->text, "second");
    EXPECT_DOUBLE_EQ(queue.secondsLeft(), 2.0);
    queue.update(2.0);
    EXPECT_EQ(queue.current()->text, "third");
    queue.update(3.5);
    EXPECT_EQ(queue.current(), nullptr);

    ASSERT_EQ(sink.toasts.size(), 3u);
    EXPECT_EQ(sink.toasts[1].text, "second");
    EXPECT_EQ(sink.toasts[1].length, ToastLength::Short);
    EXPECT_EQ(sink.toasts[2].text, "third");
}

TEST(ToastQueueTest, ALongFrameCarriesItsRestIntoTheNextToast) {
    ToastQueue queue;
    queue.show("a", ToastLength::Short);
    queue.show("b", ToastLength::Long);
    queue.update(3.0);  // 2 s of "a", then 1 s of "b"
    ASSERT_NE(queue.current(), nullptr);
    EXPECT_EQ(queue.current()->text, "b");
    // The 3 s frame spends 2 s on the short toast, and the 1 s left over comes off the long one:
    // 3.5 - 1 = 2.5.
    EXPECT_DOUBLE_EQ(queue.secondsLeft(), 2.5);
}

TEST(ToastQueueTest, NoTimePassesWithoutPositiveRealTime) {
    ToastQueue queue;
    queue.show("a", ToastLength::Short);
    queue.update(0.0);
    queue.update(-1.0);
    // Zero and negative steps are ignored, so a toast can neither end early nor gain time.
    EXPECT_DOUBLE_EQ(queue.secondsLeft(), 2.0);
}

TEST(ToastQueueTest, AnEmptyTextIsNotShown) {
    RecordingToastSink sink;
    ToastQueue queue(&sink);
    queue.show("", ToastLength::Long);
    EXPECT_EQ(queue.current(), nullptr);
    // An empty text is dropped before it reaches the sink and takes no turn in the queue.
    EXPECT_TRUE(sink.toasts.empty());
}

TEST(ToastQueueTest, TheHeadlessSinkLogsOneLinePerToastWhenItStarts) {
    engine::LogCapture capture;
    LogToastSink sink;
    ToastQueue queue(&sink);
    queue.show("No, Network Available", ToastLength::Long);
    queue.show("later", ToastLength::Short);
    // The second toast is already queued but has no line yet; its line comes when the first one's
    // 3.5 s are over.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, "Toast (long): No, Network Available");
    queue.update(3.5);
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[1].text, "Toast (short): later");
}

}  // namespace
}  // namespace platform
