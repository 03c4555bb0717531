/*
 * Checks typed key-value preferences that live in memory and are stored as a JSON file. Most tests
 * follow one path: set values, let save(), onFrameEnd() or onQuit() write them, then look at the
 * file itself or load it into a second Preferences instance. The time passed to onFrameEnd() is
 * made up by the test, so the autosave interval is checked without waiting. The fixture gives each
 * test its own folder and captures the log, because warnings and errors, and how often they
 * appear, are part of what is checked. Damaged files are covered by one parameterised test that
 * runs over a table of contents.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/reflect/Json.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Shared by the plain tests and, through inheritance, by the tests for corrupt files.
class PreferencesTest : public ::testing::Test {
  protected:
    // The "prefs" folder is not created here, so the first save has to make it.
    fs::path file() const { return temp_ / "prefs" / "player.json"; }
    // The file as the last write left it, parsed.
    Json onDisk() const {
        // A file that does not exist gives a null value, so comparing it with an expected one
        // fails the test.
        const auto text = AtomicFile::read(file());
        return text ? Json::parse(*text) : Json();
    }
    // Puts text on disk without going through Preferences. It makes the folder itself, because an
    // ofstream creates no folders.
    void writeRaw(const std::string& text) const {
        fs::create_directories(file().parent_path());
        std::ofstream(file(), std::ios::binary) << text;
    }

    test::TempFolder temp_;
    LogCapture log_;
};

TEST_F(PreferencesTest, ValuesSurviveANewInstance) {
    // Values that a careless text format would lose: the sign of zero, the ends of the range, and
    // infinities, for which JSON has no number. 16777217 is 2^24 + 1, which a float cannot hold,
    // so the array really contains 16777216.
    const float kFloats[] = {0.1f,
                             -0.0f,
                             3.14159274f,
                             1e-45f,  // the smallest subnormal
                             std::numeric_limits<float>::min(),
                             std::numeric_limits<float>::max(),
                             -std::numeric_limits<float>::max(),
                             16777217.0f,
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity()};
    {
        Preferences prefs(file());
        prefs.setInt("int.max", std::numeric_limits<int>::max());
        prefs.setInt("int.min", std::numeric_limits<int>::min());
        prefs.setString("name", "Robin \"the Hose\" O'Neil\n\tüñí 水");
        // An empty key is a valid key, and in the next line an empty string is a value: hasKey()
        // must report it after loading.
        prefs.setString("", "empty key");
        prefs.setString("empty", "");
        // Kept out of the array because a NaN is checked with isnan() and not by its bits.
        prefs.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        for (std::size_t i = 0; i < std::size(kFloats); ++i) {
            prefs.setFloat("float." + std::to_string(i), kFloats[i]);
        }
        ASSERT_TRUE(prefs.save());
        EXPECT_FALSE(prefs.hasUnsavedChanges());
    }
    Preferences loaded(file());
    EXPECT_EQ(loaded.getInt("int.max"), std::numeric_limits<int>::max());
    EXPECT_EQ(loaded.getInt("int.min"), std::numeric_limits<int>::min());
    EXPECT_EQ(loaded.getString("name"), "Robin \"the Hose\" O'Neil\n\tüñí 水");
    EXPECT_EQ(loaded.getString(""), "empty key");
    EXPECT_TRUE(loaded.hasKey("empty"));
    EXPECT_TRUE(std::isnan(loaded.getFloat("nan")));
    for (std::size_t i = 0; i < std::size(kFloats); ++i) {
        // Compares the bits and not the values, since -0.0f == 0.0f is true and a lost sign would
        // go unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded.getFloat("float." + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(kFloats[i]))
            << "float " << kFloats[i];
    }
    // Filling an instance from its file does not count as a change, so a run that only reads has
    // nothing to write.
    EXPECT_FALSE(loaded.hasUnsavedChanges());
    EXPECT_EQ(log_.count(LogLevel::Warning), 0u);
}

TEST_F(PreferencesTest, EveryKindOfFloatRoundTripsBitForBit) {
    // The fixed seed gives the same sequence in each run, so a failure can be repeated.
    std::mt19937 random(12345);
    std::vector<float> values;
    while (values.size() < 5000) {
        // Any 32-bit pattern can turn up, so very small, very large and subnormal numbers are
        // tested alike. NaNs are skipped, since a NaN is not required to keep its exact bits.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isnan(value)) {
            values.push_back(value);
        }
    }
    {
        Preferences prefs(file());
        for (std::size_t i = 0; i < values.size(); ++i) {
            prefs.setFloat(std::to_string(i), values[i]);
        }
        ASSERT_TRUE(prefs.save());
    }
    Preferences loaded(file());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // An ASSERT, so that a broken conversion stops at the first value and does not print
        // thousands of failures.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(loaded.getFloat(std::to_string(i))),
                  std::bit_cast<std::uint32_t>(values[i]))
            << "float " << values[i];
    }
}

TEST_F(PreferencesTest, FileIsReadableJsonThatKeepsTypes) {
    Preferences prefs(file());
    prefs.setInt("level", 3);
    prefs.setFloat("volume", 0.8f);
    prefs.setString("name", "Robin");
    ASSERT_TRUE(prefs.save());

    // The 0.8 here is parsed as a double. Widening 0.8f to double gives about 0.800000012, which
    // would not compare equal, so the file has to hold the short decimal that reads back as the
    // same float.
    const Json expected = Json::parse(R"({
        "format": "korvane-preferences",
        "version": 1,
        "values": {
            "level": {"int": 3},
            "name": {"string": "Robin"},
            "volume": {"float": 0.8}
        }
    })");
    EXPECT_EQ(onDisk(), expected);
    // A line break followed by two spaces appears only if the JSON is indented. The dereference
    // relies on the file being there, which the ASSERT on save() ensures.
    EXPECT_NE(AtomicFile::read(file())->find("\n  "), std::string::npos) << "not indented";
}

TEST_F(PreferencesTest, AKeyHoldsOneValueOfOneType) {
    Preferences prefs(file());
    prefs.setInt("k", 7);
    EXPECT_EQ(prefs.getInt("k"), 7);
    // Types are not converted: the key holds the int 7, yet asking for a float gives the caller's
    // fallback and not 7.0.
    EXPECT_EQ(prefs.getFloat("k", -1.0f), -1.0f);  // wrong type: the fallback
    EXPECT_EQ(prefs.getString("k", "none"), "none");

    prefs.setFloat("k", 2.5f);  // replaces the int
    EXPECT_EQ(prefs.getFloat("k"), 2.5f);
    EXPECT_EQ(prefs.getInt("k", -1), -1);

    prefs.setString("k", "text");
    EXPECT_EQ(prefs.getString("k"), "text");
    EXPECT_EQ(prefs.getFloat("k", 9.0f), 9.0f);

    EXPECT_FALSE(prefs.hasKey("missing"));
    EXPECT_EQ(prefs.getInt("missing", 42), 42);
    // Without a fallback a missing key reads as 0, or as an empty string in the next line. A
    // caller who must tell that from a stored 0 needs hasKey().
    EXPECT_EQ(prefs.getInt("missing"), 0);
    EXPECT_EQ(prefs.getString("missing"), "");
}

TEST_F(PreferencesTest, DeletesPersistAndOnlyRealChangesCount) {
    {
        Preferences prefs(file());
        prefs.setInt("a", 1);
        prefs.setInt("b", 2);
        prefs.setString("c", "three");
        ASSERT_TRUE(prefs.save());

        // Neither setting an equal value nor deleting an unknown key marks the preferences as
        // changed, so code may set the same value each frame without causing writes.
        prefs.setInt("a", 1);  // the same value again
        prefs.deleteKey("missing");
        EXPECT_FALSE(prefs.hasUnsavedChanges());

        prefs.deleteKey("a");
        EXPECT_FALSE(prefs.hasKey("a"));
        EXPECT_TRUE(prefs.hasUnsavedChanges());
        ASSERT_TRUE(prefs.save());
    }
    {
        // A new instance shows that the deletion reached the file and was not just made in memory.
        Preferences prefs(file());
        EXPECT_FALSE(prefs.hasKey("a"));
        EXPECT_EQ(prefs.getInt("b"), 2);
        prefs.deleteAll();
        EXPECT_FALSE(prefs.hasKey("b"));
        EXPECT_FALSE(prefs.hasKey("c"));
        ASSERT_TRUE(prefs.save());
    }
    Preferences prefs(file());
    EXPECT_FALSE(prefs.hasKey("b"));
    // The file was saved empty, so there is nothing left to delete and no change is recorded.
    prefs.deleteAll();
    EXPECT_FALSE(prefs.hasUnsavedChanges());
}

TEST_F(PreferencesTest, AutosaveWritesAtMostOncePerSecondOfRealTime) {
    Preferences prefs(file());
    prefs.onFrameEnd(0.0);
    EXPECT_FALSE(fs::exists(file())) << "nothing changed, nothing to write";

    prefs.setInt("score", 1);
    prefs.onFrameEnd(0.0);  // first write: no earlier one to wait for
    EXPECT_EQ(onDisk()["values"]["score"]["int"], 1);

    prefs.setInt("score", 2);
    // The last write was at 0.0, so 0.5 and 0.99 fall within the same second and the new score
    // waits in memory. The call at 1.2 writes it and starts the next interval.
    prefs.onFrameEnd(0.5);
    EXPECT_EQ(onDisk()["values"]["score"]["int"], 1) << "written again too soon";
    EXPECT_TRUE(prefs.hasUnsavedChanges());
    prefs.onFrameEnd(0.99);
    EXPECT_EQ(onDisk()["values"]["score"]["int"], 1);

    prefs.onFrameEnd(1.2);
    EXPECT_EQ(onDisk()["values"]["score"]["int"], 2);
    EXPECT_FALSE(prefs.hasUnsavedChanges());

    // Without changes no write happens, however long it has been.
    fs::remove(file());
    // The file was removed just before, so any write would show by bringing it back.
    prefs.onFrameEnd(10.0);
    EXPECT_FALSE(fs::exists(file()));

    // The interval counts from the last write, not from the change.
    prefs.setInt("score", 3);
    // The last write was at 1.2, more than a second ago, so this change goes out at once although
    // it is new. From 10.5 the next second runs: 11.0 is too early, while 11.5, exactly one second
    // later, already writes.
    prefs.onFrameEnd(10.5);
    EXPECT_EQ(onDisk()["values"]["score"]["int"], 3);
    prefs.setInt("score", 4);
    prefs.onFrameEnd(11.0);
    EXPECT_EQ(onDisk()["values"]["score"]["int"], 3);
    prefs.onFrameEnd(11.5);
    EXPECT_EQ(onDisk()["values"]["score"]["int"], 4);
}

TEST_F(PreferencesTest, QuitWritesOnlyWhenSomethingChanged) {
    Preferences prefs(file());
    prefs.onQuit();
    EXPECT_FALSE(fs::exists(file()));
    prefs.setString("last", "bye");
    // This first write starts the interval, which makes the call at 0.1 too early and leaves the
    // second text for onQuit() to write.
    prefs.onFrameEnd(0.0);
    prefs.setString("last", "bye for real");
    prefs.onFrameEnd(0.1);  // throttled
    prefs.onQuit();         // but quitting writes at once
    EXPECT_EQ(onDisk()["values"]["last"]["string"], "bye for real");
}

TEST_F(PreferencesTest, FailedSaveKeepsChangesAndLogsAnError) {
    // Makes sure that the folder exists, so that the regular file can be created where the target
    // path expects a folder.
    fs::create_directories(temp_.path());
    std::ofstream(temp_ / "not-a-folder") << "x";
    Preferences prefs(temp_ / "not-a-folder" / "prefs.json");
    prefs.setInt("kept", 5);
    EXPECT_FALSE(prefs.save());
    EXPECT_TRUE(prefs.hasUnsavedChanges());
    EXPECT_EQ(prefs.getInt("kept"), 5);
    // One error in total, so opening preferences at this impossible path logged none of its own;
    // the message comes from save().
    EXPECT_EQ(log_.count(LogLevel::Error), 1u);
    EXPECT_TRUE(log_.contains(LogLevel::Error, "not-a-folder"));
}

// A disk that keeps failing: the autosave retries once per interval, the failure is logged
// once for the whole stretch, and a write that works again is said once.
TEST_F(PreferencesTest, AFailingDiskIsRetriedEveryIntervalAndLoggedOnceUntilItWorksAgain) {
    fs::create_directories(temp_.path());
    std::ofstream(temp_ / "not-a-folder") << "x";
    const fs::path target = temp_ / "not-a-folder" / "prefs.json";
    Preferences prefs(target);
    prefs.setInt("kept", 5);
    // Frames 0 to 300 cover the times 0.0 to 5.0, several intervals long. Every attempt fails in
    // the same way, and just the first may log an error.
    for (int frame = 0; frame <= 300; ++frame)  // five seconds at 60 frames a second
        prefs.onFrameEnd(frame / 60.0);
    EXPECT_EQ(log_.count(LogLevel::Error), 1u);
    EXPECT_TRUE(prefs.hasUnsavedChanges());
    EXPECT_TRUE(prefs.writeFailing());
    // The error text names the path in the way and gives the system's reason for the failure.
    EXPECT_NE(prefs.writeError().find((temp_ / "not-a-folder").string()), std::string::npos);
    EXPECT_NE(prefs.writeError().find("Not a directory"), std::string::npos) << prefs.writeError();

    // With the blocking file gone, a real folder can be created in its place. Frames 301 to 420
    // cover about two seconds, longer than one interval, so a retry falls among them whenever the
    // last attempt was.
    fs::remove(temp_ / "not-a-folder");
    for (int frame = 301; frame <= 420; ++frame)
        prefs.onFrameEnd(frame / 60.0);
    EXPECT_FALSE(prefs.hasUnsavedChanges());
    EXPECT_FALSE(prefs.writeFailing());
    EXPECT_EQ(prefs.writeError(), "");
    // The value set before the failure reaches the disk through the autosave alone, without a call
    // to save().
    EXPECT_EQ(Preferences(target).getInt("kept"), 5);
    EXPECT_EQ(log_.count(LogLevel::Error), 1u);
    std::size_t worksAgain = 0;
    // Counts the lines that start with the message, so the text after it may vary.
    for (const LogEntry& line : log_.lines())
        worksAgain += line.text.starts_with("Preferences: saving works again") ? 1 : 0;
    EXPECT_EQ(worksAgain, 1u);
}

// One damaged file. The name becomes part of the test's name, where GoogleTest allows no spaces or
// punctuation. The contents are a C string and end at the first zero byte.
struct CorruptCase {
    const char* name;
    const char* contents;
};
// GoogleTest finds this by argument-dependent lookup and uses it when it prints a parameter;
// otherwise it would show the raw bytes of the struct.
void PrintTo(const CorruptCase& c, std::ostream* os) {
    *os << c.name << ": " << ::testing::PrintToString(c.contents);
}

// Combines the fixture's helpers with a parameter, so the test below runs once for each entry in
// the table.
class CorruptPreferencesTest : public PreferencesTest,
                               public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptPreferencesTest, IsMovedAsideWithAWarningAndStartsEmpty) {
    writeRaw(GetParam().contents);
    // An earlier corrupt file is kept: the new one takes the next free number.
    fs::path earlier = file();
    earlier += ".corrupt-1";
    std::ofstream(earlier) << "older damage";

    // The constructor does the work: it reads the file, rejects it and moves it aside. As number 1
    // is taken, the file goes to ".corrupt-2" and the older one stays as it was.
    Preferences prefs(file());
    EXPECT_FALSE(prefs.hasKey("volume"));
    // Starting empty after damage is not a change, so quitting straight away has nothing to write.
    EXPECT_FALSE(prefs.hasUnsavedChanges());

    fs::path aside = file();
    aside += ".corrupt-2";
    // The damaged contents are kept byte for byte, so they can still be examined or repaired by
    // hand.
    EXPECT_EQ(AtomicFile::read(aside), GetParam().contents);
    EXPECT_EQ(AtomicFile::read(earlier), "older damage");
    EXPECT_FALSE(fs::exists(file()));
    // One warning that names both the original path and the new one, so a reader of the log can
    // find the file.
    ASSERT_EQ(log_.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log_.contains(LogLevel::Warning, file().string()));
    EXPECT_TRUE(log_.contains(LogLevel::Warning, aside.string()));

    // The fresh start saves normally.
    prefs.setFloat("volume", 0.5f);
    ASSERT_TRUE(prefs.save());
    EXPECT_EQ(Preferences(file()).getFloat("volume"), 0.5f);
}

// Each entry breaks a different rule of the format, from broken JSON to a wrong value. An empty
// file counts as corrupt, unlike a missing one. 4294967296 is 2^32 and exceeds the int maximum of
// 2147483647, 1e300 exceeds the float maximum of about 3.4e38, and the byte 0xff never occurs in
// UTF-8. One bad value is enough to set the whole file aside. The lambda at the end names each
// test after its entry.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CorruptPreferencesTest,
    ::testing::Values(
        CorruptCase{"Empty", ""}, CorruptCase{"NotJson", "volume=0.5"},
        CorruptCase{"Truncated", R"({"format": "korvane-preferences", "version": 1, "val)"},
        CorruptCase{"NotAnObject", "[1, 2, 3]"},
        CorruptCase{"OtherFormat", R"({"format": "something-else", "version": 1, "values": {}})"},
        CorruptCase{"NewerVersion",
                    R"({"format": "korvane-preferences", "version": 2, "values": {}})"},
        CorruptCase{"ValuesNotObject",
                    R"({"format": "korvane-preferences", "version": 1, "values": []})"},
        CorruptCase{"UntypedValue", R"({"format": "korvane-preferences", "version": 1,
                    "values": {"volume": 0.5}})"},
        CorruptCase{"TwoTypes", R"({"format": "korvane-preferences", "version": 1,
                    "values": {"volume": {"int": 1, "float": 0.5}}})"},
        CorruptCase{"UnknownType", R"({"format": "korvane-preferences", "version": 1,
                    "values": {"volume": {"double": 0.5}}})"},
        CorruptCase{"IntTooBig", R"({"format": "korvane-preferences", "version": 1,
                    "values": {"volume": {"int": 4294967296}}})"},
        CorruptCase{"IntIsFraction", R"({"format": "korvane-preferences", "version": 1,
                    "values": {"volume": {"int": 1.5}}})"},
        CorruptCase{"FloatOutOfRange", R"({"format": "korvane-preferences", "version": 1,
                    "values": {"volume": {"float": 1e300}}})"},
        CorruptCase{"StringIsNumber", R"({"format": "korvane-preferences", "version": 1,
                    "values": {"volume": {"string": 5}}})"},
        CorruptCase{"InvalidUtf8",
                    "{\"format\": \"korvane-preferences\", \"version\": 1, "
                    "\"values\": {\"volume\": {\"string\": \"\xff\"}}}"}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

// A missing file is the normal start for a new player, so not a single line is logged, not even an
// informational one.
TEST_F(PreferencesTest, MissingFileIsAQuietFirstRun) {
    Preferences prefs(file());
    EXPECT_FALSE(prefs.hasUnsavedChanges());
    EXPECT_TRUE(log_.lines().empty());
    EXPECT_EQ(prefs.file(), file());
}

}  // namespace
}  // namespace engine
