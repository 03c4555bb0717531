/*
 * Checks how the game record travels between memory and a JSON text in the preferences. The first
 * Instance call of a run loads the stored text, or stores the defaults at once when there is none
 * or it cannot be read. Later reads come from the held object until Load or Override_Data replaces
 * it, and Save writes it out. A test calls start(), puts a text under kRecordKey, and compares the
 * record, the stored text and the log. Its LogCapture begins after the setup, so lines from the
 * setup do not count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "game/persistence/GameData.h"
#include "tests/game/persistence/RecordFixture.h"
#include "tests/support/CaseName.h"

namespace game::test {
namespace {

using engine::LogCapture;
using engine::LogEntry;
using engine::LogLevel;

LogEntry info(std::string text) {
    return LogEntry{LogLevel::Info, std::move(text)};
}
// Tests compare whole log entries for equality, so the spaces and line breaks here have to match
// the logged line exactly.
LogEntry savedLine(const std::string& text) {
    return info(kRecordKey + " ------ Saved \n\n " + text);
}
LogEntry loadedLine(const std::string& text) {
    return info(kRecordKey + " ------ Loaded \n\n " + text);
}

// The expected values of a record. The defaults are those of a fresh record, so an empty {} stands
// for one and a case names just what differs.
struct Flags {
    bool musicOn = true;
    bool soundOn = true;
    int selectedLevel = 0;
    int unlockedLevels = 0;
};

void expectRecord(const GameData& d, const Flags& want) {
    EXPECT_EQ(d.MusicOn, want.musicOn);
    EXPECT_EQ(d.SoundOn, want.soundOn);
    EXPECT_EQ(d.SelectedLevel, want.selectedLevel);
    EXPECT_EQ(d.UnlockedLevels, want.unlockedLevels);
}

// ---- loading -----------------------------------------------------------------------------

using DataBaseLoadTest = RecordFixture;

TEST_F(DataBaseLoadTest, NothingStoredHoldsDefaultsAndStoresTheFreshTextAtOnce) {
    start();
    LogCapture log;
    const GameData& d = GameData::Instance();
    expectRecord(d, {});
    EXPECT_EQ(stored(), kFreshText);
    // Comparing the full list also proves the order and that nothing else was logged.
    EXPECT_EQ(log.lines(), (std::vector<LogEntry>{info(kRecordKey + " ------ Not Found!"),
                                                  savedLine(kFreshText)}));
}

TEST_F(DataBaseLoadTest, MembersAbsentFromTheStoredTextKeepTheirDefaults) {
    start();
    prefs().setString(kRecordKey, R"({"SelectedLevel":3})");
    LogCapture log;
    expectRecord(GameData::Instance(), {true, true, 3, 0});
    // The log repeats the stored text as it is, and loading does not rewrite it.
    EXPECT_EQ(log.lines(), std::vector<LogEntry>{loadedLine(R"({"SelectedLevel":3})")});
    EXPECT_EQ(stored(), R"({"SelectedLevel":3})");
}

TEST_F(DataBaseLoadTest, AHeldRecordIsReadWithoutTouchingStorage) {
    start();
    prefs().setString(kRecordKey, R"({"UnlockedLevels":2})");
    GameData::Instance();
    // Storage now says 5 while the held record says 2. Both accessors must keep answering 2, and
    // the empty log shows that no second load took place.
    prefs().setString(kRecordKey, R"({"UnlockedLevels":5})");
    LogCapture log;
    EXPECT_EQ(GameData::Instance().UnlockedLevels, 2);
    EXPECT_EQ(GameData::InstancePtr()->UnlockedLevels, 2);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(stored(), R"({"UnlockedLevels":5})");
}

TEST_F(DataBaseLoadTest, StoredMaxLevelsIsIgnoredAndTheNextSaveWritesTen) {
    start();
    prefs().setString(kRecordKey, R"({"UnlockedLevels":2,"MAX_LEVELS":7})");
    const GameData& d = GameData::Instance();
    EXPECT_EQ(d.UnlockedLevels, 2);
    EXPECT_EQ(d.MAX_LEVELS(), 10);
    // Loading leaves the stored 7 in place; it takes a save to replace it with 10.
    GameData::Save();
    EXPECT_EQ(
        stored(),
        R"({"MusicOn":true,"SoundOn":true,"SelectedLevel":0,"UnlockedLevels":2,"MAX_LEVELS":10})");
}

TEST_F(DataBaseLoadTest, UnknownMembersAreSkippedQuietly) {
    start();
    // The unknown members include a nested object with an array, which must be skipped as a whole
    // for the known member beside it to load.
    prefs().setString(kRecordKey, R"({"Coins":40,"SoundOn":false,"Garage":{"Vans":[1,2]}})");
    LogCapture log;
    expectRecord(GameData::Instance(), {true, false, 0, 0});
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(DataBaseLoadTest, LoadWhileHeldReplacesTheObjectAndEarlierHoldersAreLeftBehind) {
    start();
    prefs().setString(kRecordKey, R"({"SelectedLevel":1})");
    // Holding the shared_ptr keeps the old object alive after Load has replaced it, so writing
    // through it stays valid but no longer reaches the record.
    const std::shared_ptr<GameData> before = GameData::InstancePtr();
    before->SelectedLevel = 6;  // in memory only

    GameData::Load();
    const std::shared_ptr<GameData> after = GameData::InstancePtr();
    // Both objects are alive at this point, so differing addresses do mean a new object. After a
    // release the same address could have been used again.
    EXPECT_NE(before.get(), after.get());
    // The 6 was not saved, so loading brings back the stored 1.
    EXPECT_EQ(after->SelectedLevel, 1);

    before->SelectedLevel = 2;
    EXPECT_EQ(GameData::Instance().SelectedLevel, 1);
    GameData::Save();
    EXPECT_EQ(DataManagementX::RecordText<GameData>::write(GameData::Instance()), stored());
    EXPECT_EQ(stored().find("\"SelectedLevel\":2"), std::string::npos);
}

// A stored text that is not a readable JSON object: warned about, then handled like no text.
struct UnreadableCase {
    const char* kind;  // the case's name
    const char* text;
};
void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.kind << ": " << ::testing::PrintToString(c.text);
}

class UnreadableTextTest : public RecordFixture,
                           public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableTextTest, IsWarnedAboutThenReplacedByTheDefaults) {
    start();
    prefs().setString(kRecordKey, GetParam().text);
    LogCapture log;
    expectRecord(GameData::Instance(), {});
    EXPECT_EQ(stored(), kFreshText);
    const auto lines = log.lines();
    // Fixes the warning as the first line and the save as the last, and leaves room for other
    // lines between them.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front().level, LogLevel::Warning);
    EXPECT_NE(lines.front().text.find(kRecordKey), std::string::npos) << lines.front().text;
    EXPECT_EQ(lines.back(), savedLine(kFreshText));
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

// An array, a number, a string, null and a bool are valid JSON but have no named members, so they
// count as unreadable just like broken text.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableTextTest,
    ::testing::Values(UnreadableCase{"Empty", ""}, UnreadableCase{"NotJson", "not json"},
                      UnreadableCase{"Truncated", R"({"SelectedLevel":)"},
                      UnreadableCase{"Array", "[1,2]"}, UnreadableCase{"Number", "42"},
                      UnreadableCase{"String", R"("text")"}, UnreadableCase{"Null", "null"},
                      UnreadableCase{"Bool", "true"}),
    engine::test::NameFromField<&UnreadableCase::kind>{});

TEST_F(DataBaseLoadTest, AnUnreadableTextAlsoReplacesARecordAlreadyHeld) {
    start();
    // Changed in memory only. Load must drop this 4 when the text turns out broken, not fall back
    // on the record it already held.
    GameData::Instance().UnlockedLevels = 4;
    prefs().setString(kRecordKey, "{broken");
    GameData::Load();
    expectRecord(GameData::Instance(), {});
    EXPECT_EQ(stored(), kFreshText);
}

// A known member whose JSON value has the wrong type: warned about and skipped, while the
// other members of the same text still load.
struct WrongTypeCase {
    const char* text;
    const char* member;  // named in the warning
    // The whole record expected, including the members of the same text that did load.
    Flags want;
};
void PrintTo(const WrongTypeCase& c, std::ostream* os) {
    *os << c.text << " (warns about " << c.member << ")";
}

class WrongTypeTest : public RecordFixture, public ::testing::WithParamInterface<WrongTypeCase> {};

TEST_P(WrongTypeTest, KeepsTheDefaultWithAWarning) {
    const WrongTypeCase& c = GetParam();
    start();
    prefs().setString(kRecordKey, c.text);
    LogCapture log;
    expectRecord(GameData::Instance(), c.want);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, c.member));
    EXPECT_EQ(log.lines().back(), loadedLine(c.text));
    // Unlike an unreadable text, this one is not rewritten: the wrong value stays in storage until
    // the next save.
    EXPECT_EQ(stored(), c.text);
}

// Nothing is converted: "3" is not taken as a number, 0 not as a bool, and 3.5 is not cut to 3.
// 1e12 is a whole number but does not fit a 32-bit int, whose largest value is 2147483647. Null
// counts as a wrong type, not as an absent member, so it warns too.
INSTANTIATE_TEST_SUITE_P(
    Members, WrongTypeTest,
    ::testing::Values(
        WrongTypeCase{R"({"MusicOn":"yes","SelectedLevel":2})", "MusicOn", {true, true, 2, 0}},
        WrongTypeCase{R"({"SoundOn":0,"MusicOn":false})", "SoundOn", {false, true, 0, 0}},
        WrongTypeCase{
            R"({"SelectedLevel":"3","UnlockedLevels":4})", "SelectedLevel", {true, true, 0, 4}},
        WrongTypeCase{R"({"SelectedLevel":3.5})", "SelectedLevel", {}},
        WrongTypeCase{R"({"SelectedLevel":1e12})", "SelectedLevel", {}},
        WrongTypeCase{R"({"UnlockedLevels":null})", "UnlockedLevels", {}},
        WrongTypeCase{R"({"UnlockedLevels":[3]})", "UnlockedLevels", {}},
        WrongTypeCase{R"({"MusicOn":{"on":true}})", "MusicOn", {}}),
    engine::test::NameFromField<&WrongTypeCase::text>{});

// 3.0 has no fraction to lose, so it becomes 3 without the warning that 3.5 gets.
TEST_F(DataBaseLoadTest, AWholeNumberWrittenWithAFractionPartStillLoads) {
    start();
    prefs().setString(kRecordKey, R"({"SelectedLevel":3.0})");
    LogCapture log;
    EXPECT_EQ(GameData::Instance().SelectedLevel, 3);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST(DataBaseWithoutEngineTest, ReadingTheRecordWithoutARunningEngineIsRefused) {
    // Runs without the fixture. The assertion makes sure that no earlier test left a runtime
    // behind, which would make the calls below succeed.
    ASSERT_EQ(engine::Runtime::current(), nullptr);
    EXPECT_THROW(GameData::Instance(), std::logic_error);
    // The refused call must not leave a default record behind, or a later read would find it and
    // skip loading.
    EXPECT_FALSE(GameData::IsHeld());
}

// ---- saving ------------------------------------------------------------------------------

using DataBaseSaveTest = RecordFixture;

TEST_F(DataBaseSaveTest, SaveStoresTheHeldRecordAsCompactTextAndLogsItBack) {
    start();
    GameData& d = GameData::Instance();
    d.SoundOn = false;
    d.SelectedLevel = 2;
    d.UnlockedLevels = 3;
    // Begins after the first Instance call, which logs its own lines for the missing text and the
    // fresh save.
    LogCapture log;
    GameData::Save();
    const std::string want =
        R"({"MusicOn":true,"SoundOn":false,"SelectedLevel":2,"UnlockedLevels":3,"MAX_LEVELS":10})";
    EXPECT_EQ(stored(), want);
    EXPECT_EQ(log.lines(), std::vector<LogEntry>{savedLine(want)});
}

TEST_F(DataBaseSaveTest, OverrideHoldsTheGivenObjectAndSavesItWithoutLoadingFirst) {
    start();
    // Bait: had the override loaded first, the log would hold a line for this text as well.
    prefs().setString(kRecordKey, R"({"SelectedLevel":8})");
    auto mine = std::make_shared<GameData>();
    mine->MusicOn = false;
    mine->UnlockedLevels = 5;
    LogCapture log;
    GameData::Override_Data(mine);
    // The record is the given object itself and not a copy, so later changes through `mine` reach
    // it.
    EXPECT_EQ(GameData::InstancePtr(), mine);
    const std::string want =
        R"({"MusicOn":false,"SoundOn":true,"SelectedLevel":0,"UnlockedLevels":5,"MAX_LEVELS":10})";
    EXPECT_EQ(stored(), want);
    EXPECT_EQ(log.lines(), std::vector<LogEntry>{savedLine(want)});
}

// Saved means on disk: the store writes the preferences through before it logs the save.
TEST_F(DataBaseSaveTest, TheStoreWritesTheRecordThroughBeforeItSaysSaved) {
    start();
    GameData::Instance();  // a first start saves the fresh record
    const std::filesystem::path file = prefs().file();
    // A second Preferences object reads the file afresh, so this sees what is on disk and not what
    // the running one has in memory.
    EXPECT_EQ(engine::Preferences(file).getString(kRecordKey), kFreshText);
    GameData::Instance().SelectedLevel = 5;
    GameData::Save();
    EXPECT_FALSE(prefs().hasUnsavedChanges());
    // Shows that the save changed the text; otherwise the comparison below could pass with the old
    // text on both sides.
    EXPECT_NE(stored(), kFreshText);
    EXPECT_EQ(engine::Preferences(file).getString(kRecordKey), stored());
}

// The data folder is replaced by a file mid-run (any path that cannot be a folder fails for
// every user, root too): a save that does not reach the disk is never logged as saved, and
// the next one once the folder can be made again is.
TEST_F(DataBaseSaveTest, ASaveThatCannotBeWrittenIsNotLoggedAsSaved) {
    start();
    GameData::Instance();
    const std::filesystem::path data = folder / "data";
    std::filesystem::remove_all(data);
    std::ofstream(data) << "not a folder";

    LogCapture log;
    GameData::Instance().UnlockedLevels = 2;
    GameData::Save();
    // Other lines, such as a report of the failure, are allowed; just the claim of a save is ruled
    // out.
    for (const LogEntry& line : log.lines())
        EXPECT_EQ(line.text.find("------ Saved"), std::string::npos) << line.text;

    // With the file out of the way the folder can be created again. The log is cleared so that the
    // check below sees the second save alone.
    std::filesystem::remove(data);
    log.clear();
    // The failed save left the record in memory untouched, so calling Save again is enough to get
    // UnlockedLevels 2 onto the disk.
    GameData::Save();
    const std::string want =
        R"({"MusicOn":true,"SoundOn":true,"SelectedLevel":0,"UnlockedLevels":2,"MAX_LEVELS":10})";
    EXPECT_TRUE(log.contains(LogLevel::Info, kRecordKey + " ------ Saved \n\n " + want));
    EXPECT_EQ(engine::Preferences(prefs().file()).getString(kRecordKey), want);
}

TEST_F(DataBaseSaveTest, ARestartSeesTheLastSavedValueNotLaterChangesInMemory) {
    start();
    GameData::Instance().SelectedLevel = 4;
    GameData::Save();
    GameData::Instance().SelectedLevel = 7;  // never saved
    // Ends the run together with the held record, so the next start has to read from storage. The
    // 4 found there shows that quitting does not save the 7.
    quit();

    start();
    EXPECT_EQ(GameData::Instance().SelectedLevel, 4);
    EXPECT_EQ(
        stored(),
        R"({"MusicOn":true,"SoundOn":true,"SelectedLevel":4,"UnlockedLevels":0,"MAX_LEVELS":10})");
}

}  // namespace
}  // namespace game::test
