/*
 * Runs SystemUrlOpener against a small shell script and checks what reaches the child process. The
 * script leaves its argument count and arguments in a file, which is parsed back and compared with
 * the address passed to open(). The opened program is a separate process, so waitForPrograms has
 * to return before the file or the process table is looked at. Unreaped children are found by
 * scanning /proc, which ties these checks to Linux.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/AtomicFile.h"
#include "engine/services/LogCapture.h"
#include "engine/services/SystemUrlOpener.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A stand-in for xdg-open that writes its argument count and each argument, NUL-terminated,
// to a file next to it.
class RecordingScript {
  public:
    RecordingScript() {
        std::ofstream script(path());
        // The script builds its output under a .part name and renames it at the end, so argv.bin
        // never exists half written. For one argument "abc" it holds "1", NUL, "abc", NUL.
        script << "#!/bin/sh\n"
               << "out='" << output().string() << "'\n"
               << "printf '%s\\0' \"$#\" > \"$out.part\"\n"
               << "for arg in \"$@\"; do printf '%s\\0' \"$arg\" >> \"$out.part\"; done\n"
               << "mv \"$out.part\" \"$out\"\n";
        // Closing flushes the text and gives up the write handle; Linux refuses to execute a file
        // that is still open for writing.
        script.close();
        fs::permissions(path(), fs::perms::owner_all);
    }

    fs::path path() const { return temp_ / "fake-opener"; }
    fs::path output() const { return temp_ / "argv.bin"; }
    const test::TempFolder& folder() const { return temp_; }

    // The recorded count followed by the arguments.
    std::vector<std::string> recorded() const {
        const auto text = AtomicFile::read(output());
        std::vector<std::string> fields;
        if (!text) {
            return fields;
        }
        std::string field;
        // NUL ends a field rather than separating two, so an empty argument still yields an empty
        // string, and bytes after the last NUL are dropped.
        for (const char c : *text) {
            if (c == '\0') {
                fields.push_back(field);
                field.clear();
            } else {
                field += c;
            }
        }
        return fields;
    }

  private:
    test::TempFolder temp_;
};

// Our own child processes that have exited but were never waited for.
int zombieChildren() {
    int zombies = 0;
    // Entries without a readable stat file, such as non-process folders or a process that has just
    // gone, fail getline and are skipped.
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) {
            continue;
        }
        // "pid (name) state ppid ...": the name may hold spaces, so read after the last ')'.
        const auto close = line.rfind(')');
        if (close == std::string::npos) {
            continue;
        }
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        int parent = 0;
        rest >> state >> parent;
        if (state == 'Z' && parent == ::getpid()) {
            ++zombies;
        }
    }
    return zombies;
}

TEST(SystemUrlOpenerTest, HandsTheAddressOverAsOneUntouchedArgument) {
    RecordingScript script;
    const fs::path canary = script.folder() / "canary";
    // Everything a shell would act on: command separators, substitutions, quotes, spaces.
    const std::string url = "https://example.com/a;touch " + canary.string() + "?q=$(touch " +
                            canary.string() + ")&r=`touch " + canary.string() +
                            "`&s='x'\"y\" | touch " + canary.string() + " && echo \\ done";

    SystemUrlOpener opener(script.path().string());
    ASSERT_TRUE(opener.open(url));
    ASSERT_TRUE(opener.waitForPrograms(60s));

    // The address contains spaces, so any word splitting on the way would raise the count above 1.
    EXPECT_EQ(script.recorded(), (std::vector<std::string>{"1", url}));
    EXPECT_FALSE(fs::exists(canary)) << "part of the address ran as a command";
    EXPECT_EQ(opener.runningPrograms(), 0u);
    EXPECT_EQ(zombieChildren(), 0);
}

TEST(SystemUrlOpenerTest, SeveralOpensAreAllReaped) {
    RecordingScript script;
    SystemUrlOpener opener(script.path().string());
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(opener.open("https://example.com/" + std::to_string(i)));
    }
    ASSERT_TRUE(opener.waitForPrograms(60s));
    EXPECT_EQ(zombieChildren(), 0);
}

TEST(SystemUrlOpenerTest, MissingProgramAndOptionLikeAddressesFail) {
    test::TempFolder temp;
    LogCapture log;
    SystemUrlOpener missing((temp / "no-such-opener").string());
    EXPECT_FALSE(missing.open("https://example.com"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "no-such-opener"));
    EXPECT_EQ(missing.runningPrograms(), 0u);

    RecordingScript script;
    SystemUrlOpener opener(script.path().string());
    EXPECT_FALSE(opener.open("--help"));
    EXPECT_FALSE(opener.open(""));
    ASSERT_TRUE(opener.waitForPrograms(60s));
    EXPECT_FALSE(fs::exists(script.output()));
    // One error for each refused open: the missing program, the option-like address and the empty
    // one.
    EXPECT_EQ(log.count(LogLevel::Error), 3u);
}

}  // namespace
}  // namespace engine
