// A data folder the game cannot write to, or one removed while the game runs, as a player
// meets it: the run told once on screen why its progress cannot be saved, a log that says it
// once (and once more when saving works again), no save reported that did not happen, and
// the folders made again so later progress and events are kept.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/services/LogCapture.h"
#include "game/persistence/GameData.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/toast/RecordingToastSink.h"
#include "platform/toast/Toasts.h"
#include "tests/support/TempFolder.h"

namespace app::test {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using game::GameData;

std::size_t linesWith(const engine::LogCapture& log, const std::string& text) {
    std::size_t n = 0;
    for (const auto& line : log.lines())
        n += line.text.find(text) != std::string::npos ? 1 : 0;
    return n;
}

class DataFolderProblemTest : public ::testing::Test {
  protected:
    void start(const fs::path& data) {
        std::string error;
        const auto line = CommandLine::parse({"--headless", "--data-dir", data.string()}, error);
        ASSERT_TRUE(line) << error;
        runtime = makeRuntime(*line, false);
        platform::Toasts::of(*runtime).setSink(&toasts);
    }
    void frames(int n) { engine::HeadlessDriver(*runtime).runFrames(n); }

    engine::test::TempFolder temp{"data-folder-problem"};
    engine::LogCapture log;
    platform::RecordingToastSink toasts;  // outlives the runtime that shows on it
    std::unique_ptr<engine::Runtime> runtime;
};

// The data folder lies under a regular file, which no user can make a folder in.
TEST_F(DataFolderProblemTest, AnUnwritableDataFolderIsToldOnceAndNeverReportedAsSaved) {
    std::ofstream(temp / "some_file") << "x";
    const fs::path data = temp / "some_file" / "sub";
    start(data);
    GameData::Load();  // a first start: the fresh record is saved at once
    frames(60 * 5);

    ASSERT_EQ(toasts.toasts.size(), 1u);
    const std::string& told = toasts.toasts[0].text;
    EXPECT_NE(told.find("cannot be saved"), std::string::npos) << told;
    EXPECT_NE(told.find(data.string()), std::string::npos) << told;
    EXPECT_NE(told.find("Not a directory"), std::string::npos) << told;
    EXPECT_EQ(linesWith(log, "------ Saved"), 0u);
    EXPECT_EQ(linesWith(log, "Preferences: could not"), 1u);
    const std::size_t errors = log.count(LogLevel::Error);
    frames(60 * 5);  // five more seconds of retries add no line and no toast
    EXPECT_EQ(log.count(LogLevel::Error), errors);
    EXPECT_EQ(toasts.toasts.size(), 1u);

    // The folder can be made again: the next autosave writes, says so once, and saves are
    // reported again.
    fs::remove(temp / "some_file");
    frames(90);
    EXPECT_EQ(linesWith(log, "Preferences: saving works again"), 1u);
    EXPECT_TRUE(fs::exists(data / "prefs.json"));
    GameData::Instance().UnlockedLevels = 3;
    GameData::Save();
    EXPECT_EQ(linesWith(log, "------ Saved"), 1u);
    EXPECT_EQ(log.count(LogLevel::Error), errors);
}

TEST_F(DataFolderProblemTest, ADataFolderRemovedMidRunIsMadeAgainAndLaterEventsAreKept) {
    const fs::path data = temp / "data";
    start(data);
    GameData::Load();
    auto& analytics = platform::Analytics::of(*runtime);
    analytics.engineAnalytics().customEvent("Self Retention", {{"AssignAdIds", "0"}});
    frames(60);
    ASSERT_TRUE(fs::exists(data / "prefs.json"));

    fs::remove_all(data);
    analytics.engineAnalytics().customEvent("RewardedAd", {{"MainMenu", "Get Coins"}});
    GameData::Instance().UnlockedLevels = 1;
    GameData::Save();
    frames(60 * 2);

    const platform::AnalyticsLog events = platform::AnalyticsLog::read(analytics.engineLogFile());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].dump().find("RewardedAd"), std::string::npos) << events[0].dump();
    std::ifstream prefs(data / "prefs.json");
    const std::string text{std::istreambuf_iterator<char>(prefs), {}};
    EXPECT_NE(text.find(R"(\"UnlockedLevels\":1)"), std::string::npos) << text;
    EXPECT_TRUE(toasts.toasts.empty());
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace app::test
