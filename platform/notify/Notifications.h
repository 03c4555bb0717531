#pragma once
// The runtime's reminder service, made on first use (Notifications::of(runtime)): the launch
// data the game was started with (the command line's --launch-data) and the
// NotificationService the game schedules and cancels reminders through. Unless a service is
// set, the first question makes the desktop one, whose reminders start this executable again
// with the runtime's data folder. Takes no part in the frame.

#include <memory>
#include <string>

#include "engine/core/RuntimeSystem.h"
#include "platform/notify/NotificationService.h"
#include "platform/process/SystemProcessRunner.h"

namespace platform {

class Notifications final : public engine::RuntimeSystem {
  public:
    static constexpr engine::SystemSlot kSlot = engine::SystemSlot::Notifications;

    static Notifications& of(engine::Runtime& runtime);

    explicit Notifications(engine::Runtime& runtime) : runtime_(runtime) {}

    // The custom data of the reminder that started the game; empty: started another way.
    // A desktop service made earlier is made again so that it tells the new data.
    void setLaunchData(std::string launchData);
    const std::string& launchData() const { return service().launchData(); }

    NotificationService& service() const;
    // Replaces the service (tests: a recording one, which tells its own launch data).
    void setService(std::unique_ptr<NotificationService> service);

  private:
    engine::Runtime& runtime_;
    std::string launchData_;
    mutable SystemProcessRunner runner_;
    mutable std::unique_ptr<NotificationService> service_;
    mutable bool madeHere_ = false;
};

}  // namespace platform
