#include "app/AppSetup.h"

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "engine/services/Application.h"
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
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(makeRuntime(*plain, false)->app().device().screenRefreshRate(),
              engine::DeviceCapabilities::kDefaultRefreshRate);
}

}  // namespace
}  // namespace app::test
