/*
 * Runs the data show and override commands inside the test process and checks three things: the
 * exit status, the text on both console streams and what the preference file then holds. A test
 * seeds the file with storeDirectly, issues commands through run, and reads the outcome with
 * storedOnDisk, which bypasses the command. The steps share nothing but the temporary data folder,
 * so what one leaves for the next has to go through disk. Status 0 means done, 1 that no record
 * could be read, 2 that the text was refused.
 */
#include "app/DataCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "app/CommandLine.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "game/persistence/GameData.h"
#include "tests/app/ConsoleCapture.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"

namespace app::test {
namespace {

// Seeding and reading back both use this key, so it has to equal the one the command uses;
// otherwise show would miss the seeded record.
const std::string kKey = "GameData_PrefsKey";

struct Result {
    int status;
    std::string out;
    std::string err;
};

class DataCommandTest : public ::testing::Test {
  protected:
    // Runs `korvane-wash data ...` on the test's data folder, as its own process would: the
    // record held in memory does not carry over from an earlier command.
    Result run(CommandLine::Command command, const std::string& text = "") {
        CommandLine line;
        line.command = command;
        line.dataFolder = data;
        line.overrideText = text;
        Result r;
        {
            // The inner block ends the capture before the result is returned, so both texts are
            // copied out while the capture still exists.
            ConsoleCapture console;
            r.status = runDataCommand(line);
            r.out = console.out();
            r.err = console.err();
        }
        return r;
    }
    Result show() { return run(CommandLine::Command::DataShow); }
    Result override(const std::string& text) {
        return run(CommandLine::Command::DataOverride, text);
    }

    // Stores a text under the record's key the way a previous game session would have.
    void storeDirectly(const std::string& text) {
        // This runtime is local and gone before a command opens the same folder. ASSERT_TRUE needs
        // a void function and leaves just this helper, so the calling test carries on after a
        // failed save.
        engine::RuntimeConfig config;
        config.app.dataFolder = data;
        config.app.cacheFolder = data / "cache";
        engine::Runtime rt(std::move(config));
        rt.prefs().setString(kKey, text);
        ASSERT_TRUE(rt.prefs().save());
    }
    std::string storedOnDisk() const {
        // A new Preferences object reads the file afresh. The fallback text tells a missing key
        // from a stored empty string.
        return engine::Preferences(data / "prefs.json").getString(kKey, "<nothing>");
    }

    // Members are initialised in the order they are declared, so folder has to stay above data,
    // which is built from it.
    engine::test::TempFolder folder{"datacmd"};
    std::filesystem::path data = folder / "data";
    engine::LogCapture log;  // keeps the store's log lines off the console
};

TEST_F(DataCommandTest, ShowWithNothingStoredSaysSoAndFails) {
    const Result r = show();
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("no saved record"), std::string::npos) << r.err;
    // Showing must not create the file as a side effect.
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.json"));
}

TEST_F(DataCommandTest, ShowPrintsTheStoredTextExactlyAsStored) {
    // The uneven spacing and the unknown Coins member would be lost if show parsed the record and
    // wrote it out again. Just a line end is added.
    storeDirectly(R"({ "SelectedLevel" : 3,"Coins":1 })");
    const Result r = show();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "{ \"SelectedLevel\" : 3,\"Coins\":1 }\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(DataCommandTest, OverrideIsWhatALaterShowPrintsAndSurvivesOnDisk) {
    const Result o = override(R"({"SelectedLevel":3,"MusicOn":false})");
    // SelectedLevel 3 and MusicOn false come from the text, the rest from the defaults, in the
    // record's own member order rather than the order typed.
    const std::string want =
        R"({"MusicOn":false,"SoundOn":true,"SelectedLevel":3,"UnlockedLevels":0,"MAX_LEVELS":10})";
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, want + "\n");
    EXPECT_EQ(storedOnDisk(), want);

    const Result s = show();
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.out, want + "\n");
}

TEST_F(DataCommandTest, OverrideReadsTheTextTheWayLoadingDoes) {
    storeDirectly(R"({"SelectedLevel":5,"UnlockedLevels":5})");
    // Absent members take the defaults (not the stored values), unknown ones and MAX_LEVELS
    // are skipped.
    const Result o = override(R"({"UnlockedLevels":2,"MAX_LEVELS":99,"Coins":4})");
    EXPECT_EQ(o.status, 0) << o.err;
    const std::string want =
        R"({"MusicOn":true,"SoundOn":true,"SelectedLevel":0,"UnlockedLevels":2,"MAX_LEVELS":10})";
    EXPECT_EQ(o.out, want + "\n");
    EXPECT_EQ(storedOnDisk(), want);
}

TEST_F(DataCommandTest, OverrideLeavesTheLogConsoleSettingAsItFoundIt) {
    ASSERT_FALSE(engine::Log::get().consoleOutput());  // the capture turned it off
    // Starting from the off state catches a command that ends by switching the console on
    // regardless of the earlier setting.
    override(R"({"SelectedLevel":1})");
    EXPECT_FALSE(engine::Log::get().consoleOutput());
}

// A text the override refuses, and what kind of text it is (the case's name).
struct RefusedText {
    const char* kind;
    const char* text;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RefusedText.
void PrintTo(const RefusedText& c, std::ostream* os) {
    *os << c.kind << ": " << ::testing::PrintToString(c.text);
}

class DataOverrideRefusalTest : public DataCommandTest,
                                public ::testing::WithParamInterface<RefusedText> {};

TEST_P(DataOverrideRefusalTest, TextThatIsNotAJsonObjectIsRefusedAndNothingChanges) {
    storeDirectly(R"({"SelectedLevel":5})");
    const Result o = override(GetParam().text);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find(GetParam().text), std::string::npos) << o.err;
    // The seed lacks most members, so loading and saving it again would fill in defaults and fail
    // this comparison.
    EXPECT_EQ(storedOnDisk(), R"({"SelectedLevel":5})");
}

// Valid JSON is refused too unless its top level is an object: the last case is a string that
// merely contains braces. Each kind becomes part of a test name, so it must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Texts, DataOverrideRefusalTest,
                         ::testing::Values(RefusedText{"NotJson", "not json"},
                                           RefusedText{"Truncated", "{\"SelectedLevel\":"},
                                           RefusedText{"Array", "[1]"}, RefusedText{"Number", "3"},
                                           RefusedText{"Null", "null"},
                                           RefusedText{"QuotedText", "\"{}\""}),
                         engine::test::NameFromField<&RefusedText::kind>{});

// A field whose stored value would differ from the one asked for: the whole text is refused.
struct NotAsAskedCase {
    const char* text;
    const char* field;  // named in the message
};

class DataOverrideNotAsAskedTest : public DataCommandTest,
                                   public ::testing::WithParamInterface<NotAsAskedCase> {};

TEST_P(DataOverrideNotAsAskedTest, IsRefusedNamingTheFieldAndNothingIsStored) {
    storeDirectly(R"({"SelectedLevel":5})");
    const Result o = override(GetParam().text);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find(GetParam().field), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("nothing stored"), std::string::npos) << o.err;
    EXPECT_EQ(storedOnDisk(), R"({"SelectedLevel":5})");
}

// The cases cover a wrong type, a fraction, 2147483648 (one above the largest 32-bit int), 12
// against a MAX_LEVELS of 10, and a negative level. The -1 case also carries a valid MusicOn,
// which must not be stored on its own.
INSTANTIATE_TEST_SUITE_P(
    Texts, DataOverrideNotAsAskedTest,
    ::testing::Values(NotAsAskedCase{R"({"UnlockedLevels":"5"})", "UnlockedLevels"},
                      NotAsAskedCase{R"({"UnlockedLevels":3.5})", "UnlockedLevels"},
                      NotAsAskedCase{R"({"SelectedLevel":2147483648})", "SelectedLevel"},
                      NotAsAskedCase{R"({"SelectedLevel":12})", "SelectedLevel"},
                      NotAsAskedCase{R"({"UnlockedLevels":-1,"MusicOn":false})", "UnlockedLevels"},
                      NotAsAskedCase{R"({"SoundOn":"off"})", "SoundOn"}));

TEST_F(DataCommandTest, AnUnreadablePreferenceFileIsNeitherShownNorReplaced) {
    // A directory under the file's name cannot be read as a file whatever rights the user has. The
    // last check shows it was not set aside under another name either.
    std::filesystem::create_directories(data / "prefs.json");  // a folder where the file goes
    EXPECT_EQ(show().status, 1);
    EXPECT_EQ(override(R"({"UnlockedLevels":9})").status, 1);
    EXPECT_TRUE(std::filesystem::is_directory(data / "prefs.json"));
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.json.corrupt-1"));
}

TEST_F(DataCommandTest, ARefusedOverrideStoresNothingWhenNothingWasStored) {
    EXPECT_EQ(override("").status, 2);
    // Status 1 here proves that the refused empty text did not leave a default record behind.
    EXPECT_EQ(show().status, 1);
}

}  // namespace
}  // namespace app::test
