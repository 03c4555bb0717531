// A whole headless run in which a script asks for a rewarded video at the level selection, as
// a player would: the video offer, the confirmation popup, the simulated networks, the reward
// and the reports, through the game's real scenes. The connection check pings only loopback.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "app/HeadlessGame.h"
#include "engine/reflect/Json.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "platform/analytics/AnalyticsLog.h"
#include "tests/app/ConsoleCapture.h"
#include "tests/support/TempFolder.h"

namespace app::test {
namespace {

constexpr const char* kScript =
    "# the menu once the splash is over, then the level selection's video offer\n"
    "time 3.8  click Main Menu Canvas/Play Button\n"
    "time 5    click Level Selection Canvas/Selection Panel/Unlock Offer/Unlock Level Video "
    "Button\n"
    "time 5.2  click Level Selection Canvas/Unlock Popup/Unlock Card/Watch Video Button\n"
    "frame 900 quit\n";

class RewardedVideoRunTest : public ::testing::Test {
  protected:
    RewardedVideoRunTest() {
        registerComponents();
        const auto data = folder / "data";
        std::filesystem::create_directories(data);
        // An earlier start answered the privacy and consent panels.
        engine::Preferences prefs(data / "prefs.json");
        prefs.setInt("PrivacyPolicy", 1);
        prefs.setInt("privacy", 1);
        prefs.save();
        // Online, and the connection check answered by this machine itself.
        std::ofstream(data / "network.json")
            << R"({"reachability": "online", "pingAddress": "127.0.0.1", "pingPort": 9,
                   "pingTimeoutSeconds": 1})";
        // Both networks fill at once with two-second videos.
        std::ofstream(data / "ad-networks.json")
            << R"({"mediation": {"initSeconds": 0, "loadSeconds": 0.1, "videoSeconds": 2},
                   "fallback": {"initSeconds": 0, "loadSeconds": 0.1, "videoSeconds": 2}})";
        std::ofstream(folder / "video.txt") << kScript;
    }

    CommandLine line() const {
        CommandLine l;
        l.headless = true;
        l.dataFolder = folder / "data";
        l.scriptFile = folder / "video.txt";
        l.memoryMB = 3072;
        l.refreshRate = 60;
        return l;
    }

    int unlockedLevels() const {
        const engine::Preferences prefs(folder / "data" / "prefs.json");
        return engine::Json::parse(prefs.getString("GameData_PrefsKey")).at("UnlockedLevels");
    }

    // The "Ads" parameter events in order, each as its compact parameter text.
    std::vector<std::string> adReports() const {
        std::vector<std::string> reports;
        const auto file = folder / "data" / "analytics" / "parameter-events.jsonl";
        const auto log = platform::AnalyticsLog::read(file);
        for (const engine::Json& e : log.events()) {
            if (e.value("name", "") == "Ads")
                reports.push_back(e.at("parameters").dump());
        }
        return reports;
    }

    // The ad events of the design-event service, as "action type sdk placement".
    std::vector<std::string> designAdEvents() const {
        std::vector<std::string> events;
        const auto file = folder / "data" / "analytics" / "design-events.jsonl";
        const auto log = platform::AnalyticsLog::read(file);
        for (const engine::Json& e : log.events()) {
            if (e.value("kind", "") == "ad")
                events.push_back(e.dump());
        }
        return events;
    }

    engine::test::TempFolder folder{"rewarded-run"};
    engine::LogCapture log;
};

TEST_F(RewardedVideoRunTest, AWatchedVideoUnlocksTheNextLevelWithTheReportsInOrder) {
    ConsoleCapture console;
    ASSERT_EQ(runHeadless(line()), 0) << console.err();
    EXPECT_EQ(console.err().find("cannot be clicked"), std::string::npos) << console.err();
    EXPECT_EQ(console.err().find("no object"), std::string::npos) << console.err();
    EXPECT_EQ(unlockedLevels(), 1);
    EXPECT_TRUE(log.contains("Toast (short): Level 2 unlocked")) << console.out();

    // The mediation network tried first and shown; the request reported after it was shown;
    // the reward reported once the video completed.
    const std::vector<std::string> reports = adReports();
    const auto at = [&](const std::string& text) {
        for (std::size_t i = 0; i < reports.size(); ++i)
            if (reports[i] == text)
                return static_cast<int>(i);
        return -1;
    };
    const int requested = at(R"({"MaxAdsThroughRemote":{"RewardedVideo":"MaxRequested"}})");
    const int shown = at(R"({"MaxAdsThroughRemote":{"RewardedVideo":"MaxShow"}})");
    const int request = at(R"({"RewardedVideo":"Request"})");
    const int displayed = at(R"({"RewardedVideo":"Show"})");
    const int reward = at(R"({"RewardedVideo":"RewardReceived"})");
    ASSERT_GE(requested, 0) << ::testing::PrintToString(reports);
    EXPECT_LT(requested, shown);
    EXPECT_LT(shown, request);
    EXPECT_GE(displayed, 0) << ::testing::PrintToString(reports);
    EXPECT_LT(request, reward) << ::testing::PrintToString(reports);
    EXPECT_EQ(at(R"({"MaxAdsThroughRemote":{"RewardedVideo":"MaxFailed"}})"), -1);
    EXPECT_FALSE(designAdEvents().empty());
}

TEST_F(RewardedVideoRunTest, OfflineTheSamePressGivesTheToastAndNoReport) {
    CommandLine offline = line();
    offline.offline = true;
    ConsoleCapture console;
    ASSERT_EQ(runHeadless(offline), 0) << console.err();
    EXPECT_TRUE(log.contains("Toast (long): No, Network Available")) << console.out();
    EXPECT_EQ(unlockedLevels(), 0);
    EXPECT_TRUE(adReports().empty()) << ::testing::PrintToString(adReports());
}

}  // namespace
}  // namespace app::test
