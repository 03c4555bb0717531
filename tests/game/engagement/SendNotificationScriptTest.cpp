/*
 * Plays whole runs of the game against a recording notification service to check when reminders
 * are scheduled, when they are cancelled and when a launch from a reminder is reported. A test
 * calls startRun(), adds the script and then moves time by frames and focus changes. The first
 * frames cancel what an earlier run left pending, the first focus loss schedules the new
 * reminders, and a launch that carries the click marker is reported after five seconds of game
 * time. Each of these happens once per run, even with a second script.
 */
#include "game/engagement/SendNotificationScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/LogCapture.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/notify/Notifications.h"
#include "platform/notify/RecordingNotificationService.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/TempFolder.h"

using namespace game;

namespace {

using Clock = std::chrono::system_clock;

// A fixed moment lets the fire times be compared exactly instead of within a tolerance.
const Clock::time_point kNow = Clock::time_point(std::chrono::seconds(1798761600));

class SendNotificationScriptTest : public ::testing::Test {
  protected:
    // A run of the game started with that launch data; the reminders of `earlier` are still
    // pending from an earlier run.
    void startRun(const std::string& launchData = "",
                  std::vector<platform::LocalNotification> earlier = {}) {
        // The pointer refers to a service owned by the old runtime, so it is cleared before that
        // runtime goes. The old runtime is gone before the new one opens the same folder.
        reminders = nullptr;
        runtime.reset();
        runtime = std::make_unique<engine::test::TestRuntime>(folder.path());
        auto service = std::make_unique<platform::RecordingNotificationService>(launchData);
        service->pending = std::move(earlier);
        // Taken before the move, which leaves the unique_ptr empty. The pointer holds until the
        // next startRun().
        reminders = service.get();
        platform::Notifications::of(rt()).setService(std::move(service));
        // As the first scene's StartGameAnalytics does; events wait until then.
        platform::Analytics::of(rt()).design().initialize("test-game", "test-secret");
    }

    SendNotificationScript* addScript() {
        auto* script =
            rt().activeScene().createObject("Notifications").addComponent<SendNotificationScript>();
        // No frame runs inside this helper, so the clock and the data are in place before the
        // script's first frame, and a test can still change them after the call.
        script->clock = [] { return kNow; };
        // The three numbers are hours, minutes and seconds of delay: {24, 0, 5} fires a day and
        // five seconds after the clock's time.
        script->Data = {
            {"Dirty again?", "Your driveway misses you.", {0, 30, 0}},
            {"Come back", "New grime has settled.", {24, 0, 5}},
        };
        return script;
    }

    int notificationReports() {
        const auto events =
            platform::AnalyticsLog::read(platform::Analytics::of(rt()).designLogFile()).events();
        return static_cast<int>(std::count_if(events.begin(), events.end(), [](const auto& e) {
            // The default covers log lines that carry no id.
            return e.value("id", "") == "Notification Data:Response:Clicked";
        }));
    }

    void runSeconds(double seconds) {
        // Sixty frames make a second. Adding a half rounds to the nearest frame, so 2.9 seconds
        // gives 174 frames even if the product lands just below it.
        runtime->frames(static_cast<std::int64_t>(seconds * 60.0 + 0.5));
    }
    engine::Runtime& rt() { return runtime->rt(); }

    engine::LogCapture quiet;
    engine::test::TempFolder folder{"notify"};
    std::unique_ptr<engine::test::TestRuntime> runtime;
    platform::RecordingNotificationService* reminders = nullptr;
};

TEST_F(SendNotificationScriptTest, TheRemindersAreScheduledAtTheFirstFocusLossOnly) {
    startRun();
    SendNotificationScript* script = addScript();
    runSeconds(1.0);
    // A second of play alone must schedule nothing; losing the focus is the trigger.
    EXPECT_TRUE(reminders->scheduled.empty());
    rt().setApplicationFocus(false);
    ASSERT_EQ(reminders->scheduled.size(), 2u);
    EXPECT_TRUE(script->Initialized);
    rt().setApplicationFocus(true);
    runSeconds(1.0);
    rt().setApplicationFocus(false);
    EXPECT_EQ(reminders->scheduled.size(), 2u);

    const platform::LocalNotification& first = reminders->scheduled[0];
    EXPECT_EQ(first.title, "Dirty again?");
    EXPECT_EQ(first.text, "Your driveway misses you.");
    EXPECT_EQ(first.fireTime, kNow + std::chrono::minutes(30));
    const platform::LocalNotification& second = reminders->scheduled[1];
    EXPECT_EQ(second.title, "Come back");
    EXPECT_EQ(second.text, "New grime has settled.");
    EXPECT_EQ(second.fireTime, kNow + std::chrono::hours(24) + std::chrono::seconds(5));
    for (const platform::LocalNotification& n : reminders->scheduled) {
        EXPECT_EQ(n.smallIcon, "icon_0");
        EXPECT_EQ(n.largeIcon, "icon_1");
        // The same text serves as launch data in the tests below, which is how a run recognises
        // that it was opened from a reminder.
        EXPECT_EQ(n.customData, "UserClickedOnNotification");
    }
}

TEST_F(SendNotificationScriptTest, TheNextStartCancelsTheRemindersOfTheEarlierRun) {
    startRun();
    addScript();
    runSeconds(0.5);
    rt().setApplicationFocus(false);
    // A copy, because startRun() destroys the service that holds the list.
    const std::vector<platform::LocalNotification> left = reminders->pending;
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(reminders->cancels, 1) << "the start cancelled before anything was scheduled";

    startRun("", left);
    addScript();
    runtime->frames(1);
    // The new service counts from zero, so this one cancel belongs to the second run.
    EXPECT_EQ(reminders->cancels, 1);
    EXPECT_TRUE(reminders->pending.empty());
    rt().setApplicationFocus(false);
    EXPECT_EQ(reminders->pending.size(), 2u) << "this run's reminders are scheduled anew";
}

TEST_F(SendNotificationScriptTest,
       ALaunchFromAReminderIsReportedOnceFiveSecondsOfGameTimeAfterStart) {
    startRun("UserClickedOnNotification");
    addScript();
    runSeconds(2.0);
    // Two seconds pass before the pause and ten paused ones add nothing. The next 2.9 bring the
    // game time to 4.9, just short of five, and the last 0.2 to 5.1.
    rt().time().setTimeScale(0.0);
    runSeconds(10.0);
    EXPECT_EQ(notificationReports(), 0) << "paused: the game time stands still";
    rt().time().setTimeScale(1.0);
    runSeconds(2.9);
    EXPECT_EQ(notificationReports(), 0);
    runSeconds(0.2);
    EXPECT_EQ(notificationReports(), 1);
    runSeconds(20.0);
    EXPECT_EQ(notificationReports(), 1);
}

TEST_F(SendNotificationScriptTest, ALaunchFromTheIconIsNotReported) {
    startRun("");
    addScript();
    // Twice the report's delay, so a report that was merely late would show up here.
    runSeconds(10.0);
    EXPECT_EQ(notificationReports(), 0);
}

// A second script in the same run (its scene loaded again) neither cancels this run's
// reminders, reports the launch again nor schedules twice.
TEST_F(SendNotificationScriptTest, ASceneLoadedAgainInTheRunKeepsEverythingOncePerRun) {
    startRun("UserClickedOnNotification");
    addScript();
    runSeconds(6.0);
    rt().setApplicationFocus(false);
    rt().setApplicationFocus(true);
    SendNotificationScript* again = addScript();
    // Long enough for a second report, had the new script started its own wait.
    runSeconds(6.0);
    // No focus loss has happened since this script was added, so it must have taken the state over
    // from the run.
    EXPECT_TRUE(again->Initialized);
    rt().setApplicationFocus(false);
    EXPECT_EQ(reminders->cancels, 1);
    EXPECT_EQ(reminders->pending.size(), 2u);
    EXPECT_EQ(notificationReports(), 1);
}

TEST_F(SendNotificationScriptTest, WithoutDataNothingIsScheduled) {
    startRun();
    SendNotificationScript* script = addScript();
    // Cleared before the first frame, so the script never runs with the two default entries.
    script->Data.clear();
    runSeconds(0.5);
    rt().setApplicationFocus(false);
    EXPECT_TRUE(reminders->scheduled.empty());
}

}  // namespace
