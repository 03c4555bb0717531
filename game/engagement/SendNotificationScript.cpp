/*
 * Clears old reminders and checks for a reminder launch on the run's first start, then schedules
 * new reminders on a focus loss. Both paths share the ReminderRun flags kept in the game session,
 * which outlast a single component. Initialized is the component's own flag and lets its later
 * focus losses return early.
 */
#include "game/engagement/SendNotificationScript.h"

#include "engine/core/Runtime.h"
#include "engine/routine/Waits.h"
#include "game/core/GameSession.h"
#include "game/engagement/SendAnalytics.h"
#include "platform/notify/Notifications.h"

namespace game {

namespace {

// What has happened to the reminders in this run.
struct ReminderRun {
    bool started = false;    // the pending ones were cancelled and the launch checked
    bool scheduled = false;  // this run's reminders are scheduled
};

}  // namespace

void SendNotificationScript::describe(engine::ComponentTypeBuilder<SendNotificationScript>& t) {
    t.field("Data", &SendNotificationScript::Data)
        .field("NotificationStatus", &SendNotificationScript::NotificationStatus);
}

void SendNotificationScript::onCreate() {
    // A component created after the scheduling starts out as done.
    Initialized = GameSession::of(runtime()).state<ReminderRun>().scheduled;
}

void SendNotificationScript::onStart() {
    ReminderRun& run = GameSession::of(runtime()).state<ReminderRun>();
    if (run.started)
        return;
    // Set before the routine starts, so another instance that starts during the wait does not
    // begin a second check.
    run.started = true;
    startRoutine(StartNotifications());
}

engine::Routine SendNotificationScript::StartNotifications() {
    // A focus loss before this first frame may already have scheduled this run's reminders.
    if (!GameSession::of(runtime()).state<ReminderRun>().scheduled)
        platform::Notifications::of(runtime()).service().cancelAllPending();
    // The cancel comes before this wait, so reminders scheduled by a focus loss during the 5 s are
    // kept.
    co_await engine::WaitSeconds{kLaunchCheckDelay};
    // ScheduleAll writes this same text into customData; after a change to NotificationStatus, a
    // launch from a reminder carrying the old text no longer matches.
    if (platform::Notifications::of(runtime()).launchData() == NotificationStatus)
        SendAnalytics::ReportNotificationEvent();
}

void SendNotificationScript::onApplicationFocus(bool focused) {
    if (focused || Initialized)
        return;
    ReminderRun& run = GameSession::of(runtime()).state<ReminderRun>();
    Initialized = true;
    // Another instance may have scheduled them after this one was created, which Initialized alone
    // would not show.
    if (run.scheduled)
        return;
    run.scheduled = true;
    ScheduleAll();
}

void SendNotificationScript::ScheduleAll() {
    platform::NotificationService& service = platform::Notifications::of(runtime()).service();
    // Read once so that all delays count from the same instant: an entry of 1 h 30 min fires 5400
    // s after it, whatever its place in Data.
    const std::chrono::system_clock::time_point now = clock();
    for (const NotificationData& entry : Data) {
        platform::LocalNotification notification;
        notification.title = entry.Title;
        notification.text = entry.Discription;
        notification.smallIcon = kSmallIcon;
        notification.largeIcon = kLargeIcon;
        notification.customData = NotificationStatus;
        notification.fireTime = now + entry.NotificationTime.Delay();
        service.schedule(notification);
    }
}

}  // namespace game
