/*
 * Checks what a finished or paused level tells the player and which best time is kept. The scene
 * tests build a gameplay scene, set or run its clock, open a screen and read back the text
 * components and the stored preferences. Other tests call the static helpers directly with edge
 * values, to store a best time, format a clock time or compose the washed-objects line. Levels are
 * one-based in texts and preference keys but zero-based in startLevel and the level lists, so
 * index 2 is level 3 and its key is BestTime_3.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "GameplaySceneFixture.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Text.h"
#include "game/gameplay/LevelBestTime.h"
#include "game/gameplay/LevelStatsDisplay.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"

namespace gameplay_test {

// The game classes under test.
using namespace game;
namespace {

// The gameplay scene with the panels' texts and level 3's objective of three objects.
class LevelResultTest : public GameplaySceneFixture {
  protected:
    // The hook must be set before a test calls startLevel, since it adds the panels and washables
    // while the scene is being built. It captures the fixture itself, so it reads the cleaned flag
    // at build time, not at construction, and points display at the component of the newest scene.
    LevelResultTest() {
        onBuilt = [this](SceneHandles& handles) {
            engine::Scene& s = handles.ui->object().scene();
            auto& statsObject = s.createObject("Stats");
            auto* stats = statsObject.addComponent<LevelStatsDisplay>();
            const auto textOn = [&](const char* name) {
                auto& o = s.createObject(name, &statsObject.transform());
                return engine::refTo(o.addComponent<engine::Text>());
            };
            stats->completeTimeText = textOn("CompleteTime");
            stats->completeObjectsText = textOn("CompleteObjects");
            stats->completeBestText = textOn("CompleteBest");
            stats->pauseLevelText = textOn("PauseLevel");
            stats->pauseTimeText = textOn("PauseTime");
            handles.ui->StatsDisplay = engine::refTo(stats);
            display = engine::refTo(stats);

            // Objects waiting switched off: only their names and clean flags are read.
            auto& holder = s.createObject("Objective");
            holder.setActive(false);
            for (const char* name : {"Car", "Garage Door", "Fence"}) {
                auto& o = s.createObject(name, &holder.transform());
                auto* washable = o.addComponent<Paint3D_ObjectToBeWashed>();
                washable->ObjectName = name;
                washable->isCleaned = cleaned;
                // The list order is the order in which the names appear on the result screen: Car,
                // Garage Door, Fence.
                handles.levels[2]->m_GameObjective.m_WashingObjects.push_back(
                    engine::refTo(washable));
            }
        };
    }

    // Plays level 3 for `seconds` of game time and completes it.
    void finishLevel3After(float seconds) {
        // The clock is written after the start with no frame in between, so the finish time is
        // exactly the given number. Opening the screen directly also skips the delay of the
        // level's own completion rule.
        startLevel(2);
        scene.handler->TimeSinceLevelStarted = seconds;
        scene.ui->OpenLevelComplete(0.0f);
    }

    std::string text(const engine::Ref<engine::Text>& t) const { return t->text; }

    // Copied into the three washables during the build, so a change after startLevel has no effect
    // on them.
    bool cleaned = true;
    engine::Ref<LevelStatsDisplay> display;
};

// The text cuts 83.6 s to 83 whole seconds, 1 minute and 23, while the preferences keep the
// fraction, so the stored float can be compared exactly.
TEST_F(LevelResultTest, TheFirstFinishShowsItsTimeAndObjectsAndIsStoredAsTheBestBesideTheRecord) {
    finishLevel3After(83.6f);
    EXPECT_EQ(text(display->completeTimeText), "Level 3 in 01:23");
    EXPECT_EQ(text(display->completeObjectsText), "Washed 3 objects: Car, Garage Door, Fence");
    EXPECT_EQ(text(display->completeBestText), "New best time!");
    EXPECT_EQ(rt->prefs().getFloat("BestTime_3", -1.0f), 83.6f);
    // The record's stored text is the record alone.
    EXPECT_EQ(rt->prefs().getString("GameData_PrefsKey"),
              R"({"MusicOn":true,"SoundOn":true,"SelectedLevel":2,"UnlockedLevels":3,)"
              R"("MAX_LEVELS":10})");
}

TEST_F(LevelResultTest, ASlowerFinishKeepsTheBestAndShowsItAndAFasterOneReplacesIt) {
    // Seeds a best of 70 s, which 95 s doesn't beat: the line shows the old best as 01:10 and the
    // key keeps its value.
    rt->prefs().setFloat("BestTime_3", 70.0f);
    finishLevel3After(95.0f);
    EXPECT_EQ(text(display->completeTimeText), "Level 3 in 01:35");
    EXPECT_EQ(text(display->completeBestText), "Best time 01:10");
    EXPECT_EQ(rt->prefs().getFloat("BestTime_3", -1.0f), 70.0f);

    // The restart takes effect on the next frame. Only after that frame do scene.handler and
    // display belong to the rebuilt scene, so the clock must not be set earlier.
    scene.ui->RestartBtn();
    rt.frames(1);
    scene.handler->TimeSinceLevelStarted = 64.25f;
    scene.ui->OpenLevelComplete(0.0f);
    EXPECT_EQ(text(display->completeBestText), "New best time!");
    EXPECT_EQ(rt->prefs().getFloat("BestTime_3", -1.0f), 64.25f);
    // Other levels keep their own keys.
    EXPECT_FALSE(rt->prefs().hasKey("BestTime_1"));
}

TEST_F(LevelResultTest, TheBestTimeIsWrittenToThePreferencesFile) {
    finishLevel3After(50.0f);
    // A second Preferences object opened on the same file shows that the value went through the
    // disk and not just through memory. Without a successful save the reread would prove nothing,
    // hence the ASSERT.
    ASSERT_TRUE(rt->prefs().save());
    engine::Preferences reread(rt->prefs().file());
    EXPECT_EQ(LevelBestTime::Read(reread, 3), std::optional<float>(50.0f));
    EXPECT_EQ(LevelBestTime::Read(reread, 4), std::nullopt);
}

TEST_F(LevelResultTest, OnlyObjectsWashedCleanAreNamed) {
    // Has to come before the level starts, because the hook copies the flag while building.
    cleaned = false;
    finishLevel3After(30.0f);
    EXPECT_EQ(text(display->completeObjectsText), "Washed 0 objects");
}

TEST_F(LevelResultTest, ThePauseScreenShowsTheLevelAndTheTimeSoFar) {
    startLevel(2);
    // The extra half second keeps the expected 42 whole seconds clear of frame rounding at either
    // edge.
    runSeconds(42.5);
    scene.ui->OpenPausePanel();
    EXPECT_EQ(text(display->pauseLevelText), "Level 3");
    EXPECT_EQ(text(display->pauseTimeText), "Time so far 00:42");
    // Paused, the time stands; opening the panel again says the same.
    runSeconds(30.0);
    scene.ui->ResumeBtn();
    scene.ui->OpenPausePanel();
    EXPECT_EQ(text(display->pauseTimeText), "Time so far 00:42");
}

// One offer to an empty or seeded store: taken is the expected return value of Offer, and after is
// what Read must give afterwards, with nullopt for no usable time.
struct OfferCase {
    std::string label;
    std::optional<float> stored;  // before the offer
    float offered;
    bool taken;
    std::optional<float> after;
};
// GoogleTest finds this overload by argument type and prints the label in failure messages instead
// of the raw bytes.
void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.label;
}

class LevelBestTimeOfferTest : public ::testing::TestWithParam<OfferCase> {};

// Both the return value and the stored time are checked, because neither is enough alone. In the
// equal case the store holds 61 whether or not the offer was taken, so only the return value tells
// them apart.
TEST_P(LevelBestTimeOfferTest, OnlyAFasterUsableTimeReplacesTheStoredBest) {
    const OfferCase& c = GetParam();
    engine::test::TempFolder folder{"best"};
    engine::Preferences prefs(folder.path() / "prefs.json");
    // With no stored value the key is left absent, which is different from storing zero.
    if (c.stored)
        prefs.setFloat("BestTime_7", *c.stored);
    EXPECT_EQ(LevelBestTime::Offer(prefs, 7, c.offered), c.taken);
    EXPECT_EQ(LevelBestTime::Read(prefs, 7), c.after);
}

// An offer of zero or NaN is refused even when nothing is stored or the stored time is good. A
// stored -5 counts as no time at all: compared as a plain number it would beat 80, yet 80 replaces
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelBestTimeOfferTest,
    ::testing::Values(OfferCase{"first finish", std::nullopt, 61.0f, true, 61.0f},
                      OfferCase{"faster", 61.0f, 60.5f, true, 60.5f},
                      OfferCase{"slower", 61.0f, 90.0f, false, 61.0f},
                      OfferCase{"equal", 61.0f, 61.0f, false, 61.0f},
                      OfferCase{"zero time", std::nullopt, 0.0f, false, std::nullopt},
                      OfferCase{"nan time", 61.0f, std::numeric_limits<float>::quiet_NaN(), false,
                                61.0f},
                      OfferCase{"damaged stored value", -5.0f, 80.0f, true, 80.0f}),
    engine::test::NameFromField<&OfferCase::label>{});

TEST(LevelBestTimeTest, AStoredValueOfAnotherTypeCountsAsNone) {
    engine::test::TempFolder folder{"best"};
    engine::Preferences prefs(folder.path() / "prefs.json");
    // The key exists but holds text, so Read gives nullopt, and the next offer overwrites it with
    // a number.
    prefs.setString("BestTime_2", "fast");
    EXPECT_EQ(LevelBestTime::Read(prefs, 2), std::nullopt);
    EXPECT_TRUE(LevelBestTime::Offer(prefs, 2, 12.0f));
    EXPECT_EQ(LevelBestTime::Read(prefs, 2), std::optional<float>(12.0f));
}

struct ClockCase {
    float seconds;
    std::string text;
};
void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.seconds << " s";
}

class ClockTimeTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTimeTest, ShowsWholeMinutesAndSeconds) {
    EXPECT_EQ(LevelStatsDisplay::ClockTime(GetParam().seconds), GetParam().text);
}

// Fractions are cut, not rounded: 9.99 gives 00:09. Minutes run past 59 without an hours field, so
// 3725 s is 62 minutes and 5 seconds. Negative and infinite times both show as 00:00.
INSTANTIATE_TEST_SUITE_P(Cases, ClockTimeTest,
                         ::testing::Values(ClockCase{0.0f, "00:00"}, ClockCase{9.99f, "00:09"},
                                           ClockCase{83.9f, "01:23"}, ClockCase{600.0f, "10:00"},
                                           ClockCase{3725.0f, "62:05"}, ClockCase{-3.0f, "00:00"},
                                           ClockCase{std::numeric_limits<float>::infinity(),
                                                     "00:00"}),
                         engine::test::NameFromPrint{});

TEST(WashedLineTest, NamesTheObjectsWhenTheyFitAndCountsThemOtherwise) {
    EXPECT_EQ(LevelStatsDisplay::WashedLine({}), "Washed 0 objects");
    EXPECT_EQ(LevelStatsDisplay::WashedLine({"Car"}), "Washed 1 object: Car");
    EXPECT_EQ(LevelStatsDisplay::WashedLine({"Car", "Van"}), "Washed 2 objects: Car, Van");
    // Written out with all five names the line would take 80 characters, which is over the default
    // limit, so the names are dropped and just the count remains.
    const std::vector<std::string> many{"Garden Table", "Garden Chairs", "Garage Door",
                                        "Front Steps", "Mailbox"};
    EXPECT_EQ(LevelStatsDisplay::WashedLine(many), "Washed 5 objects");
    // The limit counts characters, not bytes.
    EXPECT_EQ(LevelStatsDisplay::WashedLine({"Café"}, 21), "Washed 1 object: Café");
    // The full line is 21 characters but 22 bytes in UTF-8, as é takes two. It fits a limit of 21,
    // and at 20 the name goes while the count stays.
    EXPECT_EQ(LevelStatsDisplay::WashedLine({"Café"}, 20), "Washed 1 object");
}

}  // namespace
}  // namespace gameplay_test
