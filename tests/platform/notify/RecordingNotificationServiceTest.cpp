/*
 * Checks that the recording service keeps two lists: one grows with each schedule call, and a
 * cancel empties the other. After a, a cancel and b, the first holds both while the second holds
 * only b.
 */
#include "platform/notify/RecordingNotificationService.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(RecordingNotificationServiceTest, KeepsWhatWasScheduledAndWhatACancelDropped) {
    RecordingNotificationService service("UserClickedOnNotification");
    service.schedule({"a", "x", "icon_0", "icon_1", "data", {}});
    service.cancelAllPending();
    service.schedule({"b", "y", "icon_0", "icon_1", "data", {}});
    ASSERT_EQ(service.scheduled.size(), 2u);
    ASSERT_EQ(service.pending.size(), 1u);
    EXPECT_EQ(service.pending[0].title, "b");
    EXPECT_EQ(service.cancels, 1);
    EXPECT_EQ(service.launchData(), "UserClickedOnNotification");
}

}  // namespace
}  // namespace platform
