// Preference files that are damaged past reading, and files that cannot be read at all.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/services/AtomicFile.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "tests/support/TempFolder.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// A valid file: each key maps to an object with one member, whose name gives the type. The
// progress of 7 is what must still be there after a run that could not open the file.
const std::string kGood = R"({"format": "korvane-preferences", "version": 1,
                              "values": {"progress": {"int": 7}}})";

// Repeats open, then writes inner, then repeats close as often: nested("[", "", "]", 2) gives
// "[[]]".
std::string nested(const std::string& open, const std::string& inner, const std::string& close,
                   int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

// Each test gets its own temporary folder and a capture that collects the log lines and keeps them
// off the console.
class PreferencesReadFailureTest : public ::testing::Test {
  protected:
    fs::path file() const { return temp_ / "prefs.json"; }
    fs::path aside() const { return temp_ / "prefs.json.corrupt-1"; }
    void writeRaw(const std::string& text) const {
        std::ofstream(file(), std::ios::binary) << text;
    }

    TempFolder temp_{"prefsfail"};
    LogCapture log_;
};

// Every place a deeply nested value can sit: the file moves aside like any other corrupt file.
TEST_F(PreferencesReadFailureTest, ADeeplyNestedFileIsMovedAsideLikeAnyCorruptFile) {
    const std::string deep = nested("[", "", "]", 80000);
    // The deep value sits in turn at the root, in the version, in a typed value and in the chain
    // of objects under "values". 80000 levels is far beyond the limit of 128 that the warning
    // names.
    const std::string texts[] = {
        deep,
        R"({"format": "korvane-preferences", "version": )" + deep + "}",
        R"({"format": "korvane-preferences", "version": 1, "values": {"a": {"string": )" + deep +
            "}}}",
        R"({"format": "korvane-preferences", "version": 1, "values": )" +
            nested("{\"a\": ", "1", "}", 80000) + "}",
    };
    for (const std::string& text : texts) {
        writeRaw(text);
        // Frees the first number again; otherwise the file of the next pass would be moved to a
        // higher one and aside() would show the old text.
        fs::remove(aside());
        log_.clear();
        Preferences prefs(file());
        EXPECT_FALSE(prefs.fileUnreadable());
        EXPECT_EQ(AtomicFile::read(aside()), text);
        EXPECT_FALSE(fs::exists(file()));
        EXPECT_TRUE(log_.contains(LogLevel::Warning, "nested deeper than 128 levels"));
    }
}

TEST_F(PreferencesReadFailureTest, AFolderOrFifoAtThePathIsLeftAloneAndNeverWrittenOver) {
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "fifo" : "folder");
        // The second pass finds the folder of the first one here, and mkfifo fails on a path that
        // exists.
        fs::remove_all(file());
        if (fifo)
            ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
        else
            fs::create_directory(file());
        log_.clear();
        // A FIFO with no writer would block a plain open for ever; this must return at once.
        Preferences prefs(file());
        EXPECT_TRUE(prefs.fileUnreadable());
        EXPECT_EQ(log_.count(LogLevel::Error), 1u);
        EXPECT_TRUE(log_.contains(LogLevel::Error, "not a regular file"));
        EXPECT_FALSE(fs::exists(aside()));
        // Gives the instance an unsaved change, so that save, autosave and quit each have a reason
        // to write and the checks below prove that none of them did.
        prefs.setInt("progress", 1);
        EXPECT_FALSE(prefs.save());
        prefs.onFrameEnd(5.0);
        prefs.onQuit();
        // Looks at the type of the entry without opening it, which for a FIFO could block.
        EXPECT_EQ(fs::symlink_status(file()).type(),
                  fifo ? fs::file_type::fifo : fs::file_type::directory);
        EXPECT_EQ(log_.count(LogLevel::Error), 1u) << "one message, not one per save";
        EXPECT_EQ(prefs.getInt("progress"), 1);  // the run goes on in memory
    }
}

TEST_F(PreferencesReadFailureTest, AFileThatCannotBeOpenedKeepsThePlayersProgress) {
    writeRaw(kGood);
    ASSERT_EQ(::chmod(file().c_str(), 0), 0);
    // Root can read the file in spite of mode 0, so the failure under test cannot be produced
    // there.
    if (::access(file().c_str(), R_OK) == 0)
        GTEST_SKIP() << "this user reads files whatever their permission bits (root)";
    {
        Preferences prefs(file());
        EXPECT_TRUE(prefs.fileUnreadable());
        EXPECT_FALSE(prefs.hasKey("progress"));
        EXPECT_TRUE(log_.contains(LogLevel::Error, "Permission denied"));
        // The stored 7 was never loaded, so the run starts without it and sets 0. Had save() or
        // onQuit() written that, the real progress would be lost.
        prefs.setInt("progress", 0);
        EXPECT_FALSE(prefs.save());
        prefs.onQuit();
    }
    EXPECT_FALSE(fs::exists(aside()));
    // With the permissions back, a new instance reads the untouched file and finds 7.
    ASSERT_EQ(::chmod(file().c_str(), 0600), 0);
    EXPECT_EQ(Preferences(file()).getInt("progress"), 7);
}

// Loading is linear in the number of keys; the benchmark BM_LoadPreferences200000Keys shows
// the time. Here: many keys, each one read back to its own value.
TEST_F(PreferencesReadFailureTest, AFileWithManyKeysLoadsEveryOne) {
    {
        Preferences prefs(file());
        for (int i = 0; i < 20000; ++i)
            prefs.setInt("key." + std::to_string(i), i);
        ASSERT_TRUE(prefs.save());
    }
    Preferences again(file());
    // Steps of 997 sample 21 keys, from 0 to 19940, and the last key is checked on its own. The
    // fallback of -1 tells a missing key from key.0, whose value is 0.
    for (int i = 0; i < 20000; i += 997)
        EXPECT_EQ(again.getInt("key." + std::to_string(i), -1), i);
    EXPECT_EQ(again.getInt("key.19999", -1), 19999);
}

}  // namespace
}  // namespace engine::test
