/*
 * Checks how a desktop reminder gets from a schedule call to a timer in the user's session, and
 * what a click on it does. The first fixture gives the service a recording runner, so the tests
 * can read the exact argument lists while the schedule file lives in a temporary folder. One test
 * makes a second service on the same folder to play the game's next start, with that file carrying
 * the reminders over. The second fixture cuts the timer's command out of a recorded list and
 * really runs it, with a fake notifier placed first on PATH.
 */
#include "platform/notify/DesktopNotificationService.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/services/LogCapture.h"
#include "platform/process/RecordingProcessRunner.h"
#include "platform/process/SystemProcessRunner.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

using namespace std::chrono;

// This is 20812 whole days and 49205 seconds after the epoch: 20812 * 86400 + 49205 = 1798206005,
// the number in the unit names below. The value is UTC, so those names do not depend on the
// machine's time zone.
const system_clock::time_point kChristmas =
    sys_days{year{2026} / December / 25} + hours{13} + minutes{40} + seconds{5};

// Reminders made with the default time share the seconds in their unit names and differ only in
// the number at the end.
LocalNotification reminder(std::string title, system_clock::time_point at = kChristmas) {
    return {std::move(title), "Your yard is waiting",      "icon_0",
            "icon_1",         "UserClickedOnNotification", at};
}

// The folder and the runner live in the fixture, not in the service, so several services in one
// test share one schedule file and one list of recorded calls.
class DesktopNotificationServiceTest : public ::testing::Test {
  protected:
    DesktopNotificationService service(std::string launchData = "") {
        return DesktopNotificationService(folder.path(), {"/opt/korvane/korvane-wash"},
                                          std::move(launchData), runner);
    }
    engine::test::TempFolder folder{"notify"};
    RecordingProcessRunner runner;
};

TEST_F(DesktopNotificationServiceTest, AReminderIsHandedToTheSessionSchedulerAsArguments) {
    auto notifications = service();
    notifications.schedule(reminder("Come back! $(rm -rf ~); 'quoted'"));
    ASSERT_EQ(runner.calls.size(), 1u);
    // The script is a fixed text after `sh -c`, and what varies follows it as positional
    // parameters: `korvane-reminder` is $0, the title $1, the message $2, the icon $3, and the
    // game's own command starts at $4. The title is therefore not part of the text the shell
    // parses. Of the two icons only the second is passed on.
    const ArgumentVector expected = {"systemd-run",
                                     "--user",
                                     "--quiet",
                                     "--collect",
                                     "--unit=korvane-wash-reminder-1798206005-0",
                                     "--on-calendar=2026-12-25 13:40:05 UTC",
                                     "--timer-property=AccuracySec=1s",
                                     "--",
                                     "sh",
                                     "-c",
                                     DesktopNotificationService::kReminderScript,
                                     "korvane-reminder",
                                     "Come back! $(rm -rf ~); 'quoted'",
                                     "Your yard is waiting",
                                     "icon_1",
                                     "/opt/korvane/korvane-wash",
                                     "--launch-data",
                                     "UserClickedOnNotification"};
    EXPECT_EQ(runner.calls[0], expected);
    const engine::Json kept = notifications.kept();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]["unit"], "korvane-wash-reminder-1798206005-0");
    EXPECT_EQ(kept[0]["handedOver"], true);
}

TEST_F(DesktopNotificationServiceTest, WithoutASchedulerOneLineIsLoggedAndTheScheduleIsKept) {
    // The runner still records each call but reports exit status 1, which the service takes as a
    // timer that was not accepted.
    runner.runStatus = 1;
    engine::LogCapture capture;
    auto notifications = service();
    notifications.schedule(reminder("first"));
    notifications.schedule(reminder("second", kChristmas + hours{24}));
    // Both hand-overs fail, yet only the first one warns.
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.contains("no session scheduler"));
    const engine::Json kept = notifications.kept();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0]["title"], "first");
    EXPECT_EQ(kept[1]["title"], "second");
    EXPECT_EQ(kept[1]["handedOver"], false);
    EXPECT_EQ(kept[1]["customData"], "UserClickedOnNotification");
    EXPECT_TRUE(std::filesystem::exists(folder / "notifications" / "reminders.json"));
}

TEST_F(DesktopNotificationServiceTest, CancellingAtTheNextStartStopsWhatWasHandedOver) {
    {
        // The inner scope ends this service before the next one is made, so what the second knows
        // must come from the schedule file.
        auto firstRun = service();
        firstRun.schedule(reminder("a"));
        runner.runStatus = 1;
        firstRun.schedule(reminder("b"));  // not taken: nothing to stop later
        runner.runStatus = 0;
        firstRun.schedule(reminder("c"));
    }
    runner.calls.clear();
    auto nextRun = service();
    nextRun.cancelAllPending();
    // The number at the end counts every kept reminder, including a refused one: a is 0, b takes 1
    // and c is 2. Only 0 and 2 were handed over, so no stop is expected for 1.
    const std::vector<ArgumentVector> expected = {
        {"systemctl", "--user", "stop", "korvane-wash-reminder-1798206005-0.timer"},
        {"systemctl", "--user", "stop", "korvane-wash-reminder-1798206005-2.timer"}};
    EXPECT_EQ(runner.calls, expected);
    EXPECT_TRUE(nextRun.kept().empty());
    runner.calls.clear();
    // The first cancel emptied the schedule, so a repeat finds nothing to stop and runs no
    // command.
    nextRun.cancelAllPending();
    EXPECT_TRUE(runner.calls.empty());
}

TEST_F(DesktopNotificationServiceTest, TheTimerGetsTheSessionsDisplayAndBus) {
    DesktopNotificationService notifications(folder.path(), {"korvane-wash"}, "", runner,
                                             {"DISPLAY=:1", "DBUS_SESSION_BUS_ADDRESS=unix:x"});
    notifications.schedule(reminder("t"));
    const ArgumentVector& call = runner.calls.at(0);
    const auto dash = std::find(call.begin(), call.end(), "--");
    ASSERT_NE(dash, call.end());
    // The variables must stand before `--`, since what follows it belongs to the command and would
    // not be read as an option of systemd-run. They keep the order in which they were given.
    EXPECT_EQ(*(dash - 2), "--setenv=DISPLAY=:1");
    EXPECT_EQ(*(dash - 1), "--setenv=DBUS_SESSION_BUS_ADDRESS=unix:x");
}

TEST_F(DesktopNotificationServiceTest, TheSessionEnvironmentHoldsOnlyWhatIsSet) {
    const char* old = std::getenv("WAYLAND_DISPLAY");
    // Copied at once, because the text behind a getenv pointer may change with the next setenv or
    // unsetenv. Afterwards the pointer only tells whether the variable was set at all.
    const std::string kept = old ? old : "";
    ::setenv("WAYLAND_DISPLAY", "wayland-7", 1);
    const ArgumentVector withIt = DesktopNotificationService::sessionEnvironment();
    ::unsetenv("WAYLAND_DISPLAY");
    const ArgumentVector without = DesktopNotificationService::sessionEnvironment();
    if (old)
        ::setenv("WAYLAND_DISPLAY", kept.c_str(), 1);
    EXPECT_NE(std::find(withIt.begin(), withIt.end(), "WAYLAND_DISPLAY=wayland-7"), withIt.end());
    // The unset variable has to vanish from the list, not stay as an entry with an empty value, so
    // the sizes differ by exactly one.
    EXPECT_EQ(without.size() + 1, withIt.size());
}

TEST_F(DesktopNotificationServiceTest, TheLaunchDataIsWhatTheGameWasStartedWith) {
    EXPECT_EQ(service("UserClickedOnNotification").launchData(), "UserClickedOnNotification");
    EXPECT_EQ(service().launchData(), "");
}

// The reminder script itself, run with a stand-in notifier on PATH and a stand-in game that
// writes down its arguments. Nothing is scheduled and nothing is shown.
class ReminderScriptTest : public ::testing::Test {
  protected:
    // Puts the test folder in front of the old PATH, so a fake notify-send there wins over an
    // installed one while sh and the other tools are still found. TearDown restores PATH, because
    // the environment is shared by the whole test process.
    void SetUp() override {
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        ::setenv("PATH", (folder.path().string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", oldPath_.c_str(), 1); }

    // A notifier that records its arguments and answers with `choice`.
    void fakeNotifier(const std::string& choice) {
        // The answer is pasted between single quotes in the script, so it must not hold one
        // itself. The stream is a temporary that closes at the end of its statement, so the script
        // is complete before it is made executable and run.
        const auto file = folder / "notify-send";
        std::ofstream(file) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '"
                            << (folder / "notifier-args").string() << "'\necho '" << choice
                            << "'\n";
        ::chmod(file.c_str(), 0755);
    }
    // A file that does not exist gives an empty list, the same as an empty file.
    std::vector<std::string> lines(const std::string& name) {
        std::ifstream in(folder / name);
        std::vector<std::string> result;
        for (std::string line; std::getline(in, line);)
            result.push_back(line);
        return result;
    }
    // The arguments the timer would run, from `--` on, with a game that records its own.
    ArgumentVector timerCommand() {
        RecordingProcessRunner recorder;
        // The service appends its arguments to this command. The path is $0 of the inner shell, so
        // "$@" holds just the appended ones and they land in that file, one per line.
        const ArgumentVector game = {"sh", "-c", "printf '%s\\n' \"$@\" > \"$0\"",
                                     (folder / "game-args").string()};
        DesktopNotificationService notifications(folder.path(), game, "", recorder);
        notifications.schedule(reminder("Title; $(touch x)"));
        const ArgumentVector& all = recorder.calls.at(0);
        // Copies the part after the first `--`, which must be present. The copy is needed because
        // the recorder and its calls end with this function.
        return ArgumentVector(std::find(all.begin(), all.end(), "--") + 1, all.end());
    }

    engine::test::TempFolder folder{"reminder-script"};

  private:
    std::string oldPath_;
};

TEST_F(ReminderScriptTest, ChoosingTheActionStartsTheGameWithTheLaunchData) {
    fakeNotifier("default");
    SystemProcessRunner runner;
    EXPECT_EQ(runner.run(timerCommand()), 0);
    // The title and the message come after the notifier's own `--`, so a text that starts with a
    // dash is not taken for an option.
    const std::vector<std::string> notifier = {
        "--app-name=Korvane Wash", "--icon=icon_1",       "--action=default=Play", "--wait", "--",
        "Title; $(touch x)",       "Your yard is waiting"};
    EXPECT_EQ(lines("notifier-args"), notifier);
    EXPECT_EQ(lines("game-args"),
              (std::vector<std::string>{"--launch-data", "UserClickedOnNotification"}));
    EXPECT_FALSE(std::filesystem::exists(folder / "x"));
}

TEST_F(ReminderScriptTest, DismissingTheReminderStartsNothing) {
    // The fake then prints only an empty line, which is not the `default` that stands for the
    // chosen action.
    fakeNotifier("");
    SystemProcessRunner runner;
    EXPECT_EQ(runner.run(timerCommand()), 0);
    // Proves that the notifier did run, so the absent game file below comes from the answer and
    // not from a script that stopped early.
    EXPECT_FALSE(lines("notifier-args").empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "game-args"));
}

}  // namespace
}  // namespace platform
