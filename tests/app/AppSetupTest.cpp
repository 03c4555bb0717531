/*
 * Checks that options given on the command line arrive in the runtime that makeRuntime() builds.
 * Most tests go through runtimeFor(), which parses the arguments and makes the runtime in one
 * step, then ask the application or a platform service what it sees. Where it matters whether
 * set-up made a service, they look with findSystem(), since of() makes a missing one. Data folders
 * lie in a temporary folder, which is declared before the runtimes and so outlives them.
 */
#include "app/AppSetup.h"

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/services/Application.h"
#include "platform/net/Connectivity.h"
#include "platform/notify/Notifications.h"
#include "tests/engine/services/EnvironmentGuard.h"
#include "tests/support/TempFolder.h"

namespace app::test {
namespace {

TEST(AppSetupTest, DeviceOverridesFromTheCommandLineReachTheDevice) {
    engine::test::TempFolder folder{"appsetup"};
    std::string error;
    const auto line = CommandLine::parse(
        {"--memory-mb", "1024", "--refresh-rate", "120", "--data-dir", (folder / "d").string()},
        error);
    ASSERT_TRUE(line) << error;
    const auto runtime = makeRuntime(*line, false);
    EXPECT_EQ(runtime->app().systemMemorySize(), 1024);
    EXPECT_EQ(runtime->app().device().screenRefreshRate(), 120);

    // Without them, the machine's own values (a default refresh rate headless).
    const auto plain = CommandLine::parse({"--data-dir", (folder / "e").string()}, error);
    // The second parse has no overrides, so this runtime shows that the values above came from the
    // options and are not the defaults.
    ASSERT_TRUE(plain) << error;
    // The unnamed runtime lives until the end of this whole expression, long enough for the value
    // to be read and compared.
    EXPECT_EQ(makeRuntime(*plain, false)->app().device().screenRefreshRate(),
              engine::DeviceCapabilities::kDefaultRefreshRate);
}

// Uses EXPECT_TRUE because the ASSERT macros return without a value and so do not fit a function
// that returns one. A failed parse gives null, which is why callers assert the runtime before they
// use it.
std::unique_ptr<engine::Runtime> runtimeFor(std::vector<std::string> args) {
    std::string error;
    const auto line = CommandLine::parse(args, error);
    EXPECT_TRUE(line) << error;
    return line ? makeRuntime(*line, false) : nullptr;
}

struct OfflineCase {
    bool offline;
    engine::InternetReachability seen;  // with the system's network up
};
// Becomes the last part of the test's name, so a failure reads "WithOffline" instead of a bare
// index; names must be unique within the suite and hold no spaces.
std::string offlineName(const OfflineCase& c) {
    return c.offline ? "WithOffline" : "WithoutOffline";
}

class AppSetupOfflineTest : public ::testing::TestWithParam<OfflineCase> {};

// The system's network is up in both cases; only --offline tells them apart, and it holds
// past the once-a-second refresh of a headless run.
TEST_P(AppSetupOfflineTest, TheFlagDecidesWhatTheGameSeesWhileTheSystemIsOnline) {
    const OfflineCase& c = GetParam();
    engine::test::TempFolder folder{"appsetup-offline"};
    std::vector<std::string> args{"--headless", "--data-dir", (folder / "d").string()};
    if (c.offline)
        args.push_back("--offline");
    const auto runtime = runtimeFor(args);
    ASSERT_TRUE(runtime);
    auto& connectivity = platform::Connectivity::of(*runtime);
    EXPECT_EQ(connectivity.offlineFlag(), c.offline);
    // Stands in for the system's answer, so the result does not depend on the network of the
    // machine that runs the test.
    connectivity.setSystemOnline([] { return true; });
    engine::HeadlessDriver(*runtime).runFrames(90);
    // The service's answer and the application's are checked apart: the flag has to hold in the
    // service and also get through to what the game asks.
    EXPECT_EQ(connectivity.reachability().current(), c.seen);
    EXPECT_EQ(runtime->app().internetReachability(), c.seen);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, AppSetupOfflineTest,
    ::testing::Values(OfflineCase{true, engine::InternetReachability::NotReachable},
                      OfflineCase{false,
                                  engine::InternetReachability::ReachableViaLocalAreaNetwork}),
    [](const auto& info) { return offlineName(info.param); });

TEST(AppSetupTest, OfflineReachesTheApplicationBeforeTheFirstFrame) {
    engine::test::TempFolder folder{"appsetup-offline"};
    const auto runtime = runtimeFor({"--offline", "--data-dir", (folder / "d").string()});
    ASSERT_TRUE(runtime);
    // No frame has run and of() has not been called, so a service found here can only come from
    // the set-up. The assertion also guards the pointer used on the next line.
    ASSERT_NE(runtime->findSystem<platform::Connectivity>(), nullptr);
    EXPECT_TRUE(runtime->findSystem<platform::Connectivity>()->offlineFlag());
    EXPECT_EQ(runtime->app().internetReachability(), engine::InternetReachability::NotReachable);
}

TEST(AppSetupTest, DeveloperModeIsTheApplicationsOnlyWithTheOption) {
    engine::test::TempFolder folder{"appsetup-developer"};
    const auto plain = runtimeFor({"--data-dir", (folder / "a").string()});
    // Both runtimes are alive at the same time, so each gets a data folder of its own.
    const auto developer = runtimeFor({"--developer", "--data-dir", (folder / "b").string()});
    ASSERT_TRUE(plain && developer);
    EXPECT_FALSE(plain->app().developerMode());
    EXPECT_TRUE(developer->app().developerMode());
}

TEST(AppSetupTest, WithoutTheOptionsNoConnectivityOrReminderServiceIsMadeEarly) {
    engine::test::TempFolder folder{"appsetup-plain"};
    const auto runtime = runtimeFor({"--data-dir", (folder / "d").string()});
    ASSERT_TRUE(runtime);
    // Calling of() here would make the very services whose absence is being checked.
    EXPECT_EQ(runtime->findSystem<platform::Connectivity>(), nullptr);
    EXPECT_EQ(runtime->findSystem<platform::Notifications>(), nullptr);
}

TEST(AppSetupTest, LaunchDataReachesTheNotificationService) {
    engine::test::TempFolder folder{"appsetup-launch"};
    const auto runtime = runtimeFor(
        {"--launch-data", "UserClickedOnNotification", "--data-dir", (folder / "d").string()});
    ASSERT_TRUE(runtime);
    auto& notifications = platform::Notifications::of(*runtime);
    // Notifications::launchData() forwards to the service, so this first question already makes
    // the desktop service; the next line asks that service directly.
    EXPECT_EQ(notifications.launchData(), "UserClickedOnNotification");
    EXPECT_EQ(notifications.service().launchData(), "UserClickedOnNotification");

    // Started some other way, the service tells no launch data.
    const auto plain = runtimeFor({"--data-dir", (folder / "e").string()});
    ASSERT_TRUE(plain);
    EXPECT_EQ(platform::Notifications::of(*plain).launchData(), "");
}

TEST(AppSetupTest, ADataFolderHoldsTheTemporaryCacheToo) {
    engine::test::TempFolder folder{"appsetup-cache"};
    engine::test::EnvironmentGuard env;
    // Both user folders point into the temporary folder, so a cache put in the wrong place would
    // show up there and the user's own folders stay out of the test.
    env.set("XDG_CACHE_HOME", (folder / "xdg-cache").string());
    env.set("XDG_DATA_HOME", (folder / "xdg-data").string());

    const auto runtime = runtimeFor({"--data-dir", (folder / "d").string()});
    ASSERT_TRUE(runtime);
    EXPECT_EQ(runtime->app().temporaryCachePath(), folder / "d" / kCacheFolderName);
    // The folder name is spelled out here, while the line above uses the constant, so a changed
    // constant makes this check fail.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "d" / "cache"));
    // Has to come before the second runtime below, whose cache belongs in exactly this folder.
    EXPECT_FALSE(std::filesystem::exists(folder / "xdg-cache"));

    // Without --data-dir the cache stays in the user's cache folder.
    const auto plain = runtimeFor({});
    // The environment set above still applies, so the expected path starts at the replaced
    // XDG_CACHE_HOME.
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->app().temporaryCachePath(), folder / "xdg-cache" / "korvane-wash");
}

}  // namespace
}  // namespace app::test
