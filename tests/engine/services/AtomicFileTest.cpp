/*
 * Runs AtomicFile against a real temporary folder and judges it by what is left on disk. After a
 * write, successful or not, the tests read the target back and list its folder, since a forgotten
 * temporary file would show up there. Files that must exist beforehand are planted by a plain
 * stream, so that the setup does not depend on the code under test. The last test uses real
 * process ids to separate abandoned temporary files from those still in use.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/services/AtomicFile.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The order of a directory_iterator is unspecified, so the names are sorted to make the list
// comparable. Hidden files are included, which matters because the temporaries begin with a dot.
std::vector<std::string> folderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
// before the caller goes on.
void writePlain(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(AtomicFileTest, WritesCreatesFoldersAndReplacesWithoutLeftovers) {
    test::TempFolder temp;
    const fs::path file = temp / "a" / "b" / "save.json";
    std::string error;
    ASSERT_TRUE(AtomicFile::write(file, "first", &error)) << error;
    EXPECT_EQ(AtomicFile::read(file), "first");

    // The explicit length keeps the bytes after the NUL; without it the string would end at
    // "line\n". The read must return the same bytes, with no text conversion.
    const std::string binary("line\n\0with nul\xff", 16);
    ASSERT_TRUE(AtomicFile::write(file, binary, &error)) << error;
    EXPECT_EQ(AtomicFile::read(file), binary);
    ASSERT_TRUE(AtomicFile::write(file, "", &error)) << error;
    EXPECT_EQ(AtomicFile::read(file), "");

    EXPECT_EQ(folderEntries(file.parent_path()), std::vector<std::string>{"save.json"});
}

TEST(AtomicFileTest, KeepsPermissionsOfTheFileItReplaces) {
    test::TempFolder temp;
    const fs::path file = temp / "secret.txt";
    writePlain(file, "old");
    // Replacing a file by renaming a new one over it brings the new file's mode along. The 0600
    // must be carried over, or private data could become readable to others.
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    ASSERT_TRUE(AtomicFile::write(file, "new"));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(AtomicFileTest, FailureLeavesTheTargetAloneAndNamesIt) {
    test::TempFolder temp;

    // The target is a folder: nothing can be renamed over it.
    const fs::path folderTarget = temp / "taken";
    fs::create_directories(folderTarget / "inside");
    std::string error;
    EXPECT_FALSE(AtomicFile::write(folderTarget, "data", &error));
    EXPECT_NE(error.find("taken"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(folderTarget / "inside"));

    // A parent that is a regular file cannot hold anything.
    const fs::path blocker = temp / "blocker";
    writePlain(blocker, "i am a file");
    // Cleared so that the next check cannot pass on the message of the first failure.
    error.clear();
    EXPECT_FALSE(AtomicFile::write(blocker / "child.txt", "data", &error));
    EXPECT_NE(error.find("blocker"), std::string::npos) << error;
    EXPECT_EQ(AtomicFile::read(blocker), "i am a file");

    EXPECT_EQ(folderEntries(temp.path()), (std::vector<std::string>{"blocker", "taken"}));
    EXPECT_FALSE(AtomicFile::write("", "data"));  // no error pointer: must not crash
}

// A failed read gives nullopt, which a caller can tell from the empty string that an existing
// empty file gives.
TEST(AtomicFileTest, ReadReportsMissingAndUnreadableFiles) {
    test::TempFolder temp;
    std::string error;
    EXPECT_EQ(AtomicFile::read(temp / "missing.txt", &error), std::nullopt);
    EXPECT_NE(error.find("missing.txt"), std::string::npos) << error;
    error.clear();
    EXPECT_EQ(AtomicFile::read(temp.path(), &error), std::nullopt);  // a folder
    EXPECT_FALSE(error.empty());
}

TEST(AtomicFileTest, RemovesTemporariesOfDeadProcessesOnly) {
    test::TempFolder temp;
    const fs::path file = temp / "prefs.json";

    // A process that has exited and been reaped: its pid names no running process.
    const pid_t dead = ::fork();
    ASSERT_GE(dead, 0);
    // The child leaves through _exit, so it neither runs the test program's exit handlers nor
    // flushes buffers it shares in copy with the parent.
    if (dead == 0) {
        ::_exit(0);
    }
    // Until it is reaped, an exited child still holds its pid and would look alive to a check by
    // signal.
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);

    const std::string deadLeftover = ".prefs.json.tmp-" + std::to_string(dead) + "-0";
    // The parent process is alive during the test, so its temporary must stay. The third file has
    // a dead pid but belongs to another target, so it stays too.
    const std::string liveLeftover = ".prefs.json.tmp-" + std::to_string(::getppid()) + "-0";
    const std::string otherFile = ".other.json.tmp-" + std::to_string(dead) + "-0";
    writePlain(temp / deadLeftover, "half writ");
    writePlain(temp / liveLeftover, "being written");
    writePlain(temp / otherFile, "not ours");

    ASSERT_TRUE(AtomicFile::write(file, "complete"));
    std::vector<std::string> expected{liveLeftover, otherFile, "prefs.json"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folderEntries(temp.path()), expected);
}

}  // namespace
}  // namespace engine
