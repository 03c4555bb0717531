#pragma once
// The local-notifications service: schedules reminders that fire at their time even after the
// game has quit, cancels every pending one, and tells the custom data of the reminder the
// game was started from (empty when it was started some other way).

#include <string>

#include "platform/notify/LocalNotification.h"

namespace platform {

class NotificationService {
  public:
    virtual ~NotificationService() = default;

    virtual void schedule(const LocalNotification& notification) = 0;
    // Drops every reminder scheduled earlier, in this run or an earlier one.
    virtual void cancelAllPending() = 0;
    virtual const std::string& launchData() const = 0;
};

}  // namespace platform
