/*
 * Checks the object that gives a runtime its notification service and passes on the launch data.
 * Asking for it twice with one runtime gives the same object, so a service or launch data set
 * through it is seen by later callers. Without a set service it uses the desktop one, and a set
 * service takes its place.
 */
#include "platform/notify/Notifications.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/services/Application.h"
#include "platform/notify/DesktopNotificationService.h"
#include "platform/notify/RecordingNotificationService.h"
#include "tests/engine/core/TestRuntime.h"

namespace platform {
namespace {

TEST(NotificationsTest, TheDesktopServiceKeepsItsRemindersInTheRuntimesDataFolder) {
    engine::test::TestRuntime rt;
    Notifications& notifications = Notifications::of(rt.rt());
    EXPECT_EQ(&Notifications::of(rt.rt()), &notifications);
    auto* desktop = dynamic_cast<DesktopNotificationService*>(&notifications.service());
    ASSERT_NE(desktop, nullptr);
    // The schedule file sits in a subfolder of the data folder, so two steps up from it lead back
    // there.
    EXPECT_EQ(desktop->scheduleFile().parent_path().parent_path(), rt->app().persistentDataPath());
    EXPECT_EQ(notifications.launchData(), "");
}

TEST(NotificationsTest, LaunchDataSetAfterTheServiceWasMadeIsWhatTheServiceTells) {
    engine::test::TestRuntime rt;
    Notifications& notifications = Notifications::of(rt.rt());
    EXPECT_EQ(notifications.service().launchData(), "");
    // The service already exists at this point, so the new value has to reach it without a new
    // service being asked for.
    notifications.setLaunchData("UserClickedOnNotification");
    EXPECT_EQ(notifications.service().launchData(), "UserClickedOnNotification");
    EXPECT_EQ(notifications.launchData(), "UserClickedOnNotification");
}

TEST(NotificationsTest, ASetServiceAnswersAndKeepsItsOwnLaunchData) {
    engine::test::TestRuntime rt;
    Notifications& notifications = Notifications::of(rt.rt());
    auto recording = std::make_unique<RecordingNotificationService>("from the test");
    // Ownership moves into the notifications object on the next line, so this plain pointer is the
    // test's way to look at the service afterwards.
    RecordingNotificationService* kept = recording.get();
    notifications.setService(std::move(recording));
    notifications.setLaunchData("from the command line");
    EXPECT_EQ(&notifications.service(), kept);
    EXPECT_EQ(notifications.launchData(), "from the test");
    notifications.service().cancelAllPending();
    EXPECT_EQ(kept->cancels, 1);
}

}  // namespace
}  // namespace platform
