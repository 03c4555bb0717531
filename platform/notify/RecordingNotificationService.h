#pragma once
// A notification service for tests: keeps what was scheduled (pending() loses the entries a
// cancel dropped, scheduled() keeps them all) and counts the cancels. Schedules nothing.

#include <string>
#include <utility>
#include <vector>

#include "platform/notify/NotificationService.h"

namespace platform {

class RecordingNotificationService final : public NotificationService {
  public:
    explicit RecordingNotificationService(std::string launchData = "")
        : launchData_(std::move(launchData)) {}

    void schedule(const LocalNotification& notification) override {
        scheduled.push_back(notification);
        pending.push_back(notification);
    }
    void cancelAllPending() override {
        pending.clear();
        ++cancels;
    }
    const std::string& launchData() const override { return launchData_; }

    std::vector<LocalNotification> scheduled;
    std::vector<LocalNotification> pending;
    int cancels = 0;

  private:
    std::string launchData_;
};

}  // namespace platform
