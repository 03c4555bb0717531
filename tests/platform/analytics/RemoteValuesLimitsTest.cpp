// Remote values files that nest too deep, hold numbers beyond a float or sit on something
// that is not a regular file: warned about, never a crash, a conversion out of range or a hang.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/services/LogCapture.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/RemoteValuesFile.h"
#include "tests/platform/analytics/AnalyticsFixture.h"
#include "tests/support/TempFolder.h"

namespace platform::test {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::test::TempFolder;

using RemoteValuesLimitsTest = AnalyticsFixture;

TEST_F(RemoteValuesLimitsTest, NumbersBeyondAFloatGiveTheDefaultWithAWarning) {
    // The largest float is about 3.4028e38. So 1e300 fits a double but not a float, -3.5e38 lies
    // just past the negative end, and 3.4e38 is still inside.
    writeRemoteValues(R"({"settings": {"big": 1e300, "small": -3.5e38, "edge": 3.4e38}})");
    RemoteSettings& s = analytics().remoteSettings();
    rt.frames(1);
    // Begins after the values have arrived, so it holds just what the reads report.
    LogCapture capture;
    EXPECT_EQ(s.getFloat("big", 2.0f), 2.0f);
    EXPECT_EQ(s.getFloat("small", 2.0f), 2.0f);
    EXPECT_EQ(s.getFloat("edge", 2.0f), 3.4e38f);
    // One for "big" and one for "small"; "edge" converts without a warning.
    EXPECT_EQ(capture.count(LogLevel::Warning), 2u);
}

TEST(RemoteValuesFileLimits, DeepNestingAndNumbersTooLargeForADoubleCountAsNoFile) {
    // The brackets balance, so the text is well formed and its depth is the reason to refuse it.
    const std::string deep = std::string(80000, '[') + std::string(80000, ']');
    // The second text holds 1e999, which is beyond the largest double of about 1.8e308.
    for (const std::string& text :
         {R"({"settings": {"a": )" + deep + "}}", std::string(R"({"settings": {"a": 1e999}})")}) {
        TempFolder folder{"remotelimits"};
        std::ofstream(folder / "remote.json") << text;
        LogCapture capture;
        const auto contents = RemoteValuesFile::read(folder / "remote.json");
        // An empty optional means no settings at all, which differs from settings without members.
        EXPECT_FALSE(contents.settings.has_value());
        EXPECT_EQ(capture.count(LogLevel::Warning), 1u);
        EXPECT_TRUE(capture.contains(LogLevel::Warning, "not valid JSON"));
    }
}

TEST(RemoteValuesFileLimits, AFifoIsRefusedAtOnce) {
    TempFolder folder{"remotefifo"};
    // Opening a FIFO for reading normally blocks until a writer comes. There is none here, so a
    // reader that simply opened the path would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((folder / "remote.json").c_str(), 0600), 0);
    LogCapture capture;
    EXPECT_FALSE(RemoteValuesFile::read(folder / "remote.json").settings.has_value());
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "not a regular file"));
}

}  // namespace
}  // namespace platform::test
