// Stored record texts that are damaged, wrong-typed or out of range: what can be read is read,
// the text as it was is kept under a key of its own before any save replaces it, and the
// levels are brought into the game's range.

#include <gtest/gtest.h>

#include <string>

#include "engine/services/LogCapture.h"
#include "game/persistence/GameData.h"
#include "tests/game/persistence/RecordFixture.h"

namespace game::test {
namespace {

using engine::LogCapture;
using engine::LogLevel;

const std::string kAsideKey = kRecordKey + ".damaged-1";

struct DamageCase {
    const char* name;
    std::string text;
    int selected;  // read from it
    int unlocked;
    bool soundOn;
    const char* problem;  // in the warning
};

class RecordDamageTest : public RecordFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(RecordDamageTest, KeepsTheTextAsideReadsWhatItCanAndSurvivesTheNextSave) {
    const DamageCase& c = GetParam();
    start();
    prefs().setString(kRecordKey, c.text);
    LogCapture log;
    const GameData& d = GameData::Instance();
    EXPECT_EQ(d.SelectedLevel, c.selected);
    EXPECT_EQ(d.UnlockedLevels, c.unlocked);
    EXPECT_EQ(d.SoundOn, c.soundOn);
    EXPECT_GE(GameData::CURRENT_LEVEL(), 1);
    EXPECT_LE(GameData::CURRENT_LEVEL(), 10);
    EXPECT_EQ(prefs().getString(kAsideKey, "<nothing>"), c.text);
    EXPECT_TRUE(log.contains(LogLevel::Warning, kAsideKey));
    EXPECT_TRUE(log.contains(LogLevel::Warning, c.problem));

    // The game saves over the record; the kept text is still there after a restart.
    GameData::Save();
    quit();
    start();
    EXPECT_EQ(prefs().getString(kAsideKey, "<nothing>"), c.text);
    const GameData& again = GameData::Instance();
    EXPECT_EQ(again.UnlockedLevels, c.unlocked);
}

std::string deepText() {
    return R"({"UnlockedLevels":3,"SelectedLevel":)" + std::string(80000, '[') +
           std::string(80000, ']') + "}";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RecordDamageTest,
    ::testing::Values(
        // A flipped byte breaks the JSON; the members around it are still read one by one.
        DamageCase{
            "FlippedByte",
            R"({"MusicOn":true,"SoundOn":trxe,"SelectedLevel":1,"UnlockedLevels":1,"MAX_LEVELS":10})",
            1, 1, true, "not valid JSON"},
        DamageCase{"CutOff", R"({"MusicOn":true,"SoundOn":false,"SelectedLevel":4,"Unlocked)", 4, 0,
                   false, "not valid JSON"},
        DamageCase{"TrailingText", R"({"SelectedLevel":3,"UnlockedLevels":5} trailing)", 3, 5, true,
                   "not valid JSON"},
        DamageCase{"WrongType", R"({"UnlockedLevels":"7","SelectedLevel":2})", 2, 0, true,
                   "UnlockedLevels"},
        DamageCase{"SelectedLevelIntMax", R"({"SelectedLevel":2147483647,"UnlockedLevels":9})", 9,
                   9, true, "2147483647 is outside 0..9"},
        DamageCase{"LevelsOutsideTheGame", R"({"SelectedLevel":99,"UnlockedLevels":-5})", 9, 0,
                   true, "UnlockedLevels: -5 is outside 0..9, read as 0"},
        DamageCase{"NestedTooDeep", deepText(), 0, 3, true, "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

using RecordAsideTest = RecordFixture;

TEST_F(RecordAsideTest, ACleanTextIsNotKeptAside) {
    start();
    prefs().setString(kRecordKey, R"({"SelectedLevel":9,"UnlockedLevels":9})");
    LogCapture log;
    EXPECT_EQ(GameData::Instance().SelectedLevel, 9);
    EXPECT_FALSE(prefs().hasKey(kAsideKey));
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(RecordAsideTest, ALaterDamagedTextTakesTheNextFreeKey) {
    start();
    prefs().setString(kAsideKey, "older damage");
    prefs().setString(kRecordKey, R"({"SelectedLevel":"2"})");
    GameData::Instance();
    EXPECT_EQ(prefs().getString(kAsideKey), "older damage");
    EXPECT_EQ(prefs().getString(kRecordKey + ".damaged-2"), R"({"SelectedLevel":"2"})");
}

}  // namespace
}  // namespace game::test
