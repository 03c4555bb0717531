#pragma once
// Reminders on the desktop. Each one is handed to the user's session scheduler as a transient
// timer, so it fires even after the game has quit:
//
//   systemd-run --user --quiet --collect --unit=korvane-wash-reminder-<time>-<n>
//       --on-calendar=<fire time, UTC> --timer-property=AccuracySec=1s
//       [--setenv=DISPLAY=...] -- sh -c <script>
//       korvane-reminder <title> <text> <icon> <game command...> --launch-data <custom data>
//
// At its time the unit runs the system notifier (notify-send) with the reminder and a "Play"
// action; choosing it starts the game with `--launch-data <custom data>`. Everything goes as
// separate arguments: the script is a constant of this class that only refers to its
// positional arguments, so no title, text or path is ever read as shell code.
//
// When there is no session scheduler (systemd-run fails or is missing), one clear line is
// logged and the reminders stay in the schedule file only. Either way each reminder is kept
// in "notifications/reminders.json" in the data folder with its unit name, so that
// cancelAllPending() at the next start stops the timers that were handed over
// (systemctl --user stop <unit>.timer) and empties the file.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/reflect/Json.h"
#include "platform/notify/NotificationService.h"
#include "platform/process/ProcessRunner.h"

namespace platform {

class DesktopNotificationService final : public NotificationService {
  public:
    static constexpr const char* kFolderName = "notifications";
    static constexpr const char* kFileName = "reminders.json";
    static constexpr const char* kUnitPrefix = "korvane-wash-reminder-";
    // Run by the timer with: title, text, icon, then the game command with its arguments.
    static constexpr const char* kReminderScript =
        "choice=$(notify-send --app-name='Korvane Wash' --icon=\"$3\" --action=default=Play "
        "--wait -- \"$1\" \"$2\") || exit 0; [ \"$choice\" = default ] || exit 0; shift 3; "
        "exec \"$@\"";

    // gameCommand: the game's executable (and fixed arguments) a reminder starts.
    // environment: "NAME=value" entries the timer's command gets (the display and session bus
    // the notifier and the game need; see sessionEnvironment()). The runner is not owned and
    // must outlive the service.
    DesktopNotificationService(std::filesystem::path dataFolder, ArgumentVector gameCommand,
                               std::string launchData, ProcessRunner& runner,
                               ArgumentVector environment = {});

    // This process's DISPLAY, WAYLAND_DISPLAY, DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR,
    // those that are set, as "NAME=value".
    static ArgumentVector sessionEnvironment();

    void schedule(const LocalNotification& notification) override;
    void cancelAllPending() override;
    const std::string& launchData() const override { return launchData_; }

    // The arguments that hand the reminder to the session scheduler under the unit name.
    ArgumentVector schedulerArguments(const LocalNotification& notification,
                                      const std::string& unit) const;
    // Calendar form of a time for the scheduler, in UTC: "2026-12-25 13:40:05 UTC".
    static std::string calendarTime(std::chrono::system_clock::time_point time);
    std::filesystem::path scheduleFile() const;
    // The reminders kept in the schedule file (an unreadable file counts as empty).
    engine::Json kept() const;

  private:
    void keep(const engine::Json& entries);

    std::filesystem::path dataFolder_;
    ArgumentVector gameCommand_;
    ArgumentVector environment_;
    std::string launchData_;
    ProcessRunner& runner_;
    bool noSchedulerReported_ = false;
};

}  // namespace platform
