#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "app/HeadlessGame.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "game/performance/PerformanceSettings.h"
#include "game/persistence/GameData.h"
#include "tests/app/ConsoleCapture.h"
#include "tests/support/TempFolder.h"

namespace app::test {
namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The finish time ("MM:SS") written right after the first `prefix` in `text`, in seconds;
// nullopt if there is none.
std::optional<int> finishSecondsAfter(const std::string& text, const std::string& prefix) {
    const std::size_t at = text.find(prefix);
    if (at == std::string::npos || at + prefix.size() + 5 > text.size())
        return std::nullopt;
    const std::string time = text.substr(at + prefix.size(), 5);
    const auto digit = [&](std::size_t i) {
        return std::isdigit(static_cast<unsigned char>(time[i])) != 0;
    };
    if (!digit(0) || !digit(1) || time[2] != ':' || !digit(3) || !digit(4))
        return std::nullopt;
    return std::stoi(time.substr(0, 2)) * 60 + std::stoi(time.substr(3, 2));
}

class PlayLevelTest : public ::testing::Test {
  protected:
    PlayLevelTest() { registerComponents(); }
    ~PlayLevelTest() override {}

    CommandLine level(int n) {
        CommandLine line;
        line.headless = true;
        line.level = n;
        line.dataFolder = folder / "data";
        // A mid-range device, so the profile is the same on every machine.
        line.memoryMB = 3072;
        line.refreshRate = 60;
        return line;
    }

    engine::test::TempFolder folder{"playlevel"};
    engine::LogCapture log;
};

// How long the scripted player may take for each level, in game seconds: about twice what it
// needs, so the content stays finishable with room to spare. Level 1 is a short first wash,
// level 10 the whole yard.
struct LevelBound {
    int level;
    double gameSeconds;
};

void PrintTo(const LevelBound& b, std::ostream* os) {
    *os << "level " << b.level << " within " << b.gameSeconds << " s";
}

const LevelBound kLevelBounds[] = {{1, 40},  {2, 60},  {3, 60},  {4, 90},  {5, 150},
                                   {6, 200}, {7, 330}, {8, 240}, {9, 300}, {10, 600}};

double boundOf(int level) {
    const auto* b = std::find_if(std::begin(kLevelBounds), std::end(kLevelBounds),
                                 [level](const LevelBound& b) { return b.level == level; });
    return b == std::end(kLevelBounds) ? 0.0 : b->gameSeconds;
}

// The finish time a level shows is its play time in whole 10-second steps, at least 10 s: a
// level finished within its bound shows a time from 10 s up to the bound.
void expectFinishTimeWithinBound(const std::optional<int>& seconds, int level) {
    ASSERT_TRUE(seconds.has_value()) << "no finish time for level " << level;
    EXPECT_GE(*seconds, 10);
    EXPECT_LE(*seconds, boundOf(level));
    EXPECT_EQ(*seconds % 10, 0) << *seconds;
}

class AutoplayLevelTest : public PlayLevelTest, public ::testing::WithParamInterface<LevelBound> {};

TEST_P(AutoplayLevelTest, FinishesTheLevelWithinItsBound) {
    CommandLine line = level(GetParam().level);
    line.autoplay = true;
    line.maxGameTime = GetParam().gameSeconds;
    ConsoleCapture console;
    EXPECT_EQ(runHeadless(line), 0)
        << console.out().substr(console.out().size() > 3000 ? console.out().size() - 3000 : 0);
    const std::string out = console.out();
    EXPECT_NE(out.find("autoplay: level " + std::to_string(GetParam().level) + " complete after"),
              std::string::npos);
    expectFinishTimeWithinBound(finishSecondsAfter(out, "finish time "), GetParam().level);
    // One progress line per second of game time.
    EXPECT_NE(out.find("autoplay: 1 s, level " + std::to_string(GetParam().level)),
              std::string::npos);
    EXPECT_TRUE(log.contains("FINISH TIME : "));
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayLevelTest, ::testing::ValuesIn(kLevelBounds),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(PlayLevelTest, CompletingLevelOneTheFirstTimeUnlocksLevelTwoAndReportsIt) {
    CommandLine line = level(1);
    line.autoplay = true;
    line.maxGameTime = boundOf(1);
    ConsoleCapture console;
    ASSERT_EQ(runHeadless(line), 0) << console.out();

    const engine::Preferences prefs(folder / "data" / "prefs.json");
    const std::string saved = prefs.getString("GameData_PrefsKey");
    EXPECT_NE(saved.find("\"UnlockedLevels\":1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"SelectedLevel\":0"), std::string::npos) << saved;

    const std::string design = readFile(folder / "data" / "analytics" / "design-events.jsonl");
    EXPECT_NE(design.find("\"Game Data:Lvl_1:Start\""), std::string::npos) << design;
    EXPECT_NE(design.find("\"Game Data:Lvl_1:Complete\""), std::string::npos) << design;
    // The completion with its finish time: within the level's bound, the same in both event
    // files and on the console.
    const std::optional<int> finish = finishSecondsAfter(design, "\"Game Data:Lvl_1:Complete:");
    expectFinishTimeWithinBound(finish, 1);
    const std::string named = readFile(folder / "data" / "analytics" / "parameter-events.jsonl");
    EXPECT_NE(named.find(R"("parameters":{"Lvl_1":"Start"})"), std::string::npos) << named;
    EXPECT_NE(named.find(R"("parameters":{"Lvl_1":"Complete"})"), std::string::npos) << named;
    EXPECT_EQ(finishSecondsAfter(named, R"("parameters":{"Lvl_1":{"Complete":")"), finish) << named;
    EXPECT_EQ(finishSecondsAfter(console.out(), "finish time "), finish) << console.out();
    // Started before the level reported anything.
    EXPECT_LT(design.find("\"initialize\""), design.find("Lvl_1:Start"));
}

TEST_F(PlayLevelTest, TheScriptedPlayerGivesUpWithStatusOneWhenTheBoundPasses) {
    CommandLine line = level(10);
    line.autoplay = true;
    line.maxGameTime = 3;
    ConsoleCapture console;
    EXPECT_EQ(runHeadless(line), 1);
    EXPECT_NE(console.out().find("gave up after 3 s"), std::string::npos) << console.out();
    // Nothing was completed, so nothing was unlocked.
    const engine::Preferences prefs(folder / "data" / "prefs.json");
    EXPECT_EQ(prefs.getString("GameData_PrefsKey").find("\"UnlockedLevels\":1"), std::string::npos);
}

// Without a level the run starts at the first scene and the scripted player meets the game as
// a player does: the splash, the main menu, the level selection and its loading screen, level
// 1, Next, level 2. About 3 s of splash, 5 s of loading and both levels: well within 150 s.
TEST_F(PlayLevelTest, FromTheFirstSceneTheScriptedPlayerClicksThroughTheMenusAndPlaysTwoLevels) {
    CommandLine line = level(1);
    line.level.reset();
    line.autoplay = true;
    line.maxGameTime = 150;
    ConsoleCapture console;
    const int status = runHeadless(line);
    const std::string out = console.out();
    ASSERT_EQ(status, 0) << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);

    // Each button once, in the order a player meets them, between the levels they lead to.
    const std::vector<std::string> steps = {
        "autoplay: clicking 'Accept Button' in Splash",
        "autoplay: clicking 'Got It Button' in MainMenu",
        "autoplay: clicking 'Play Button' in MainMenu",
        "autoplay: clicking 'Level 1 Button' in LevelSelection",
        "autoplay: level 1 complete after",
        "autoplay: clicking 'Next Level Button' in GamePlay",
        "autoplay: level 2 complete after",
    };
    std::size_t at = 0;
    for (const std::string& step : steps) {
        const std::size_t found = out.find(step, at);
        ASSERT_NE(found, std::string::npos) << step << " after offset " << at << "\n" << out;
        EXPECT_EQ(out.find(step, found + 1), std::string::npos) << step << " twice";
        at = found + step.size();
    }
    EXPECT_EQ(out.find("autoplay: level 3"), std::string::npos);

    // Completing level 2 for the first time unlocked level 3 and saved the record.
    const engine::Preferences prefs(folder / "data" / "prefs.json");
    const std::string saved = prefs.getString("GameData_PrefsKey");
    EXPECT_NE(saved.find("\"UnlockedLevels\":2"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"SelectedLevel\":1"), std::string::npos) << saved;

    // Both levels reported their start and completion, in order.
    const std::string named = readFile(folder / "data" / "analytics" / "parameter-events.jsonl");
    EXPECT_LT(named.find(R"({"Lvl_1":"Start"})"), named.find(R"({"Lvl_1":"Complete"})")) << named;
    EXPECT_LT(named.find(R"({"Lvl_1":"Complete"})"), named.find(R"({"Lvl_2":"Start"})")) << named;
    const std::optional<int> finish = finishSecondsAfter(named, R"({"Lvl_2":{"Complete":")");
    expectFinishTimeWithinBound(finish, 2);
    const std::size_t levelTwo = out.find("autoplay: level 2 complete after");
    EXPECT_EQ(finishSecondsAfter(out.substr(levelTwo), "finish time "), finish) << out;

    // The menus' panels and buttons reported their use, in the order they were met, and the
    // run its install age.
    const std::string design = readFile(folder / "data" / "analytics" / "design-events.jsonl");
    const std::vector<std::string> ui = {
        "UI: Splash: Privacy Panel: Opens",
        "UI: Splash: Privacy Panel: Accept Button_ButtonClick",
        "UI: MainMenu: Consent Panel: Opens",
        "UI: MainMenu: Consent Panel: Got It Button_ButtonClick",
        "UI: MainMenu: Main Scene: Play Button_ButtonClick",
        "UI: LevelSelection: Selection Panel: Level 1 Button_ButtonClick",
    };
    std::size_t after = 0;
    for (const std::string& id : ui) {
        const std::size_t found = design.find("\"" + id + "\"", after);
        ASSERT_NE(found, std::string::npos) << id << "\n" << design;
        after = found;
    }
    const std::string engineEvents =
        readFile(folder / "data" / "analytics" / "engine-events.jsonl");
    EXPECT_NE(engineEvents.find(R"("name":"Self Retention")"), std::string::npos) << engineEvents;
}

TEST_F(PlayLevelTest, ALaunchFromAReminderIsReportedOnceFiveSecondsIn) {
    CommandLine line = level(1);
    line.launchData = "UserClickedOnNotification";
    line.frames = 420;  // 7 s
    ConsoleCapture console;
    ASSERT_EQ(runHeadless(line), 0) << console.err();
    const std::string design = readFile(folder / "data" / "analytics" / "design-events.jsonl");
    const std::size_t at = design.find("Notification Data:Response:Clicked");
    ASSERT_NE(at, std::string::npos) << design;
    EXPECT_EQ(design.find("Notification Data:Response:Clicked", at + 1), std::string::npos);
    // Reported at 5 s of game time, the wait after start.
    const std::size_t time = design.find("\"time\":", at);
    ASSERT_NE(time, std::string::npos);
    EXPECT_NEAR(std::stod(design.substr(time + 7)), 5.0, 0.1) << design.substr(at, 120);
}

TEST_F(PlayLevelTest, FromTheFirstSceneTheBoundCanPassBeforeTheMenuWithStatusOne) {
    CommandLine line = level(1);
    line.level.reset();
    line.autoplay = true;
    // The splash alone lasts 3 s: the run is still on the first scene when this passes.
    line.maxGameTime = 2;
    ConsoleCapture console;
    EXPECT_EQ(runHeadless(line), 1);
    EXPECT_NE(console.out().find("gave up after 2 s of game time while waiting to click Play"),
              std::string::npos)
        << console.out();
    // On a first start the privacy panel is answered before anything else; Play never is.
    EXPECT_NE(console.out().find("autoplay: clicking 'Accept Button' in Splash"), std::string::npos)
        << console.out();
    EXPECT_EQ(console.out().find("autoplay: clicking 'Play Button'"), std::string::npos)
        << console.out();
}

TEST_F(PlayLevelTest, ALevelStartsWithItsSelectionInMemoryOnly) {
    CommandLine line = level(4);
    line.frames = 30;
    ConsoleCapture console;
    EXPECT_EQ(runHeadless(line), 0) << console.err();
    const std::string design = readFile(folder / "data" / "analytics" / "design-events.jsonl");
    EXPECT_NE(design.find("\"Game Data:Lvl_4:Start\""), std::string::npos) << design;
    // The level selection does not save: the record on disk still holds level 1.
    const engine::Preferences prefs(folder / "data" / "prefs.json");
    EXPECT_NE(prefs.getString("GameData_PrefsKey").find("\"SelectedLevel\":0"), std::string::npos);
}

TEST_F(PlayLevelTest, AScriptDrivesTheInputAndEndsTheRun) {
    const auto script = folder / "spray.txt";
    // Look down at the doormat in front of the start point of level 1 and spray it.
    std::ofstream(script) << "time 0 axis Mouse Y -4\n"
                             "frame 10 axis Mouse Y 0\n"
                             "time 5 press Mouse0\n"
                             "time 9 release Mouse0\n"
                             "time 9.5 quit\n";
    CommandLine line = level(1);
    line.scriptFile = script;
    ConsoleCapture console;
    EXPECT_EQ(runHeadless(line), 0) << console.err();
    EXPECT_NE(console.out().find("the script ended the run"), std::string::npos) << console.out();
    EXPECT_NE(console.out().find("(9.5"), std::string::npos) << console.out();
}

TEST_F(PlayLevelTest, ABadScriptIsRefusedWithStatusTwoNamingTheLine) {
    const auto script = folder / "bad.txt";
    std::ofstream(script) << "time 1 press Mouse0\ntime 2 squeeze Mouse0\n";
    CommandLine line = level(1);
    line.scriptFile = script;
    ConsoleCapture console;
    EXPECT_EQ(runHeadless(line), 2);
    EXPECT_NE(console.err().find("bad.txt:2:"), std::string::npos) << console.err();
    EXPECT_NE(console.err().find("'squeeze'"), std::string::npos) << console.err();
}

TEST_F(PlayLevelTest, ContentWithoutTheGameplaySceneIsRefusedWithStatusTwo) {
    const auto content = folder / "content";
    std::filesystem::create_directories(content / "scenes");
    std::ofstream(content / "build.json")
        << R"({"scenes": [{"name": "Only", "file": "scenes/Only.json"}]})";
    std::ofstream(content / "scenes" / "Only.json") << R"({"objects": []})";
    CommandLine line = level(2);
    line.contentFolder = content;
    ConsoleCapture console;
    EXPECT_EQ(runHeadless(line), 2);
    EXPECT_NE(console.err().find("'GamePlay'"), std::string::npos) << console.err();
}

}  // namespace
}  // namespace app::test
