#pragma once
// The game's local reminders. At its first frame in a run it cancels every reminder still
// pending from an earlier run (the notification service's cancel-pending), waits 5 s of game
// time and, when the game was started from one of its reminders (the launch data equals
// NotificationStatus), reports it once (SendAnalytics::ReportNotificationEvent). The first
// time the app loses focus in the run it schedules each entry of Data, in order, that long
// from now, with the icons "icon_0" (small) and "icon_1" (large) and NotificationStatus as
// custom data; later focus losses and regaining focus do nothing.
//
// "Once per run" holds across scene loads: the run's game session remembers that the start
// steps ran and that the reminders are scheduled, so a second SendNotificationScript in the
// same run (its scene loaded again) neither cancels the reminders nor reports again.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/engagement/NotificationData.h"

namespace game {

class SendNotificationScript : public engine::Component {
    KORVANE_COMPONENT(SendNotificationScript)

  public:
    static constexpr double kLaunchCheckDelay = 5.0;
    static constexpr const char* kSmallIcon = "icon_0";
    static constexpr const char* kLargeIcon = "icon_1";

    std::vector<NotificationData> Data;
    bool Initialized = false;
    std::string NotificationStatus = "UserClickedOnNotification";

    // The wall clock reminders are timed from; a test may set another.
    std::function<std::chrono::system_clock::time_point()> clock = [] {
        return std::chrono::system_clock::now();
    };

    static void describe(engine::ComponentTypeBuilder<SendNotificationScript>& t);

  protected:
    void onCreate() override;
    void onStart() override;
    void onApplicationFocus(bool focused) override;

  private:
    engine::Routine StartNotifications();
    void ScheduleAll();
};

}  // namespace game
