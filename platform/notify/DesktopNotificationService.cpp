/*
 * Hands reminders to systemd-run as timers and keeps a JSON list of them, so that a later run can
 * stop them again. schedule() reads the list, runs the scheduler, and writes the list back with
 * the new entry and whether the scheduler took it. cancelAllPending() walks the same list and then
 * empties it. The file is the state shared between runs, and both methods read it afresh.
 */
#include "platform/notify/DesktopNotificationService.h"

#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>

#include "engine/reflect/JsonReader.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"

namespace platform {

using engine::Json;

DesktopNotificationService::DesktopNotificationService(std::filesystem::path dataFolder,
                                                       ArgumentVector gameCommand,
                                                       std::string launchData,
                                                       ProcessRunner& runner,
                                                       ArgumentVector environment)
    : dataFolder_(std::move(dataFolder)),
      gameCommand_(std::move(gameCommand)),
      environment_(std::move(environment)),
      launchData_(std::move(launchData)),
      runner_(runner) {}

ArgumentVector DesktopNotificationService::sessionEnvironment() {
    ArgumentVector environment;
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"}) {
        // An empty variable is treated like an unset one, so the timer's command gets no entry for
        // it.
        if (const char* value = std::getenv(name); value && *value)
            environment.push_back(std::string(name) + "=" + value);
    }
    return environment;
}

std::filesystem::path DesktopNotificationService::scheduleFile() const {
    return dataFolder_ / kFolderName / kFileName;
}

std::string DesktopNotificationService::calendarTime(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

ArgumentVector DesktopNotificationService::schedulerArguments(const LocalNotification& notification,
                                                              const std::string& unit) const {
    // AccuracySec is narrowed because systemd by default lets a timer fire up to a minute late.
    // The unit name is given without a suffix; cancelAllPending() adds ".timer" to it.
    ArgumentVector arguments = {"systemd-run",
                                "--user",
                                "--quiet",
                                "--collect",
                                "--unit=" + unit,
                                "--on-calendar=" + calendarTime(notification.fireTime),
                                "--timer-property=AccuracySec=1s"};
    for (const std::string& entry : environment_)
        arguments.push_back("--setenv=" + entry);
    // With sh -c the argument after the script is $0, so title, text and icon are $1 to $3. The
    // script shifts those three away and executes what is left: the game command with
    // --launch-data and the custom data. The order here and in kReminderScript must therefore
    // agree.
    const ArgumentVector command = {"--",
                                    "sh",
                                    "-c",
                                    kReminderScript,
                                    "korvane-reminder",
                                    notification.title,
                                    notification.text,
                                    notification.largeIcon};
    arguments.insert(arguments.end(), command.begin(), command.end());
    arguments.insert(arguments.end(), gameCommand_.begin(), gameCommand_.end());
    arguments.push_back("--launch-data");
    arguments.push_back(notification.customData);
    return arguments;
}

Json DesktopNotificationService::kept() const {
    std::error_code ec;
    // No file is the normal state before the first reminder, so it gives an empty list without a
    // warning.
    if (!std::filesystem::exists(scheduleFile(), ec))
        return Json::array();
    const std::optional<std::string> text = engine::AtomicFile::read(scheduleFile());
    // A failed read and a failed parse both become a null document, which the shape test below
    // turns into the warning and an empty list.
    const Json document = text ? engine::JsonReader::parse(*text).value_or(Json()) : Json();
    if (!document.is_object() || !document.contains("reminders") ||
        !document["reminders"].is_array()) {
        engine::Log::get().warning("Reminder schedule " + scheduleFile().string() +
                                   " is unreadable; it is started afresh");
        return Json::array();
    }
    return document["reminders"];
}

void DesktopNotificationService::keep(const Json& entries) {
    std::string error;
    if (!engine::AtomicFile::write(scheduleFile(), Json{{"reminders", entries}}.dump(2), &error))
        engine::Log::get().error("Reminder schedule not saved: " + error);
}

void DesktopNotificationService::schedule(const LocalNotification& notification) {
    Json entries = kept();
    const auto fireSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(notification.fireTime.time_since_epoch())
            .count();
    // The count of kept entries tells apart reminders for the same second: starting from an empty
    // list, two for 1800000000 get names ending in 1800000000-0 and, once the first is saved,
    // 1800000000-1.
    const std::string unit =
        kUnitPrefix + std::to_string(fireSeconds) + "-" + std::to_string(entries.size());
    const std::optional<int> status = runner_.run(schedulerArguments(notification, unit));
    // A run that gives no status counts as a failure, like a non-zero exit.
    const bool handedOver = status && *status == 0;
    if (!handedOver && !noSchedulerReported_) {
        noSchedulerReported_ = true;
        engine::Log::get().warning(
            "Reminders: no session scheduler took them (systemd-run --user failed); they are "
            "kept in " +
            scheduleFile().string() + " and will not show while the game is closed");
    }
    entries.push_back({{"unit", unit},
                       {"handedOver", handedOver},
                       {"title", notification.title},
                       {"text", notification.text},
                       {"smallIcon", notification.smallIcon},
                       {"largeIcon", notification.largeIcon},
                       {"customData", notification.customData},
                       {"fireTime", fireSeconds}});
    keep(entries);
}

void DesktopNotificationService::cancelAllPending() {
    const Json entries = kept();
    for (const Json& entry : entries) {
        // A reminder that was not handed over has no timer to stop.
        if (!entry.value("handedOver", false) || !entry.value("unit", Json()).is_string())
            continue;
        const std::string unit = entry["unit"].get<std::string>();
        if (unit.rfind(kUnitPrefix, 0) != 0)
            continue;  // only ever stop units this service made
        // The timer is stopped, not the service unit it starts, so a notification already on
        // screen stays there.
        runner_.run({"systemctl", "--user", "stop", unit + ".timer"});
    }
    std::error_code ec;
    // An existing file is rewritten even when it gave no entries, which replaces an unreadable
    // one; where there is no file, none is created.
    if (!entries.empty() || std::filesystem::exists(scheduleFile(), ec))
        keep(Json::array());
}

}  // namespace platform
