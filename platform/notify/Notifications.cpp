/*
 * Holds the notification service and builds the desktop one when it is first asked for. madeHere_
 * records whether the current service was built here or given through setService(), since
 * setLaunchData() may throw away a built one but must leave a given one in place.
 */
#include "platform/notify/Notifications.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/services/Application.h"
#include "platform/notify/DesktopNotificationService.h"

namespace platform {

namespace {

// This executable, so a reminder starts the same build; its name if the link cannot be read.
std::string thisExecutable() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec || self.empty() ? std::string("korvane-wash") : self.string();
}

}  // namespace

Notifications& Notifications::of(engine::Runtime& runtime) {
    return runtime.system<Notifications>();
}

void Notifications::setLaunchData(std::string launchData) {
    launchData_ = std::move(launchData);
    // The launch data is passed in when the service is built, so a built one is dropped and the
    // next service() call makes it anew. References to the old one end here.
    if (madeHere_)
        service_.reset();
}

NotificationService& Notifications::service() const {
    if (!service_) {
        const std::filesystem::path data = runtime_.app().persistentDataPath();
        service_ = std::make_unique<DesktopNotificationService>(
            data, ArgumentVector{thisExecutable(), "--data-dir", data.string()}, launchData_,
            runner_, DesktopNotificationService::sessionEnvironment());
        madeHere_ = true;
    }
    return *service_;
}

void Notifications::setService(std::unique_ptr<NotificationService> service) {
    // A null service leaves the slot empty, so the next service() call builds the desktop one.
    service_ = std::move(service);
    madeHere_ = false;
}

}  // namespace platform
