#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "engine/reflect/Json.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The payload saved with version v. It grows with every version so that later saves take
// longer and a kill is ever more likely to land in the middle of one.
std::string payloadFor(int version) {
    return std::to_string(version) + ":" +
           std::string(static_cast<std::size_t>(version) * 512,
                       static_cast<char>('a' + version % 26));
}

// Child side: save version after version, telling the parent after each completed save.
[[noreturn]] void saveForever(const fs::path& file, int reportFd) {
    Log::get().setConsoleOutput(false);
    Preferences prefs(file);
    const int start = prefs.getInt("version", 0);
    for (int version = start + 1; version < start + 10000; ++version) {
        prefs.setInt("version", version);
        prefs.setString("payload", payloadFor(version));
        prefs.setFloat("half", static_cast<float>(version) * 0.5f);
        if (!prefs.save()) {
            ::_exit(2);
        }
        if (::write(reportFd, &version, sizeof version) != sizeof version) {
            ::_exit(3);
        }
    }
    ::_exit(0);
}

// Reads one report, or returns false at end of pipe (the child died).
bool readReport(int fd, int& version) {
    char* out = reinterpret_cast<char*>(&version);
    std::size_t got = 0;
    while (got < sizeof version) {
        const ssize_t n = ::read(fd, out + got, sizeof version - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// What identifies one state of the file on disk.
struct FileState {
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    static FileState of(const fs::path& file) {
        struct stat info {};
        FileState state;
        if (::stat(file.c_str(), &info) == 0) {
            state.inode = info.st_ino;
            state.size = info.st_size;
            state.modified = info.st_mtim;
        }
        return state;
    }
    bool operator==(const FileState& other) const {
        return inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

// Waits until the file on disk starts to change (or the child is gone), so the kill lands
// the moment the next save touches the target, whatever the speed of the machine.
void waitForFileChange(const fs::path& file, pid_t child) {
    const FileState before = FileState::of(file);
    for (;;) {
        if (!(FileState::of(file) == before)) {
            return;
        }
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
            info.si_pid != 0) {
            return;  // gone (it stays unreaped for the caller's waitpid)
        }
    }
}

TEST(PreferencesCrashTest, KillingTheWriterAlwaysLeavesOneCompleteVersion) {
    test::TempFolder temp;
    const fs::path file = temp / "prefs.json";
    LogCapture log;
    int lastReported = 0;

    // Each round lets a fresh child complete a different number of saves, then kills it:
    // either at once (mid-way through preparing or writing the next save) or the moment the
    // next save first changes the file on disk.
    struct Round {
        int savesBeforeKill;
        bool atFileChange;
    };
    for (const auto [savesBeforeKill, atFileChange] :
         {Round{3, false}, Round{11, true}, Round{7, false}, Round{19, true}, Round{5, true},
          Round{13, false}}) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            saveForever(file, fds[1]);
        }
        ::close(fds[1]);

        int reports = 0;
        int version = 0;
        while (reports < savesBeforeKill && readReport(fds[0], version)) {
            ++reports;
            lastReported = version;
        }
        if (atFileChange) {
            waitForFileChange(file, child);
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_EQ(reports, savesBeforeKill)
            << "the child stopped saving on its own, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status));
        // On a busy machine the child may finish more saves before the kill lands; the pipe
        // still holds their reports.
        while (readReport(fds[0], version))
            lastReported = version;
        ::close(fds[0]);

        // The file is whole: it parses, and its parts all belong to one version, at least as
        // new as the last save the child reported finished.
        const auto text = AtomicFile::read(file);
        ASSERT_TRUE(text.has_value());
        const Json document = Json::parse(*text, nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << "round with " << savesBeforeKill << " saves";
        const int onDisk = document["values"]["version"]["int"].get<int>();
        EXPECT_GE(onDisk, lastReported);
        EXPECT_LE(onDisk, lastReported + 1);
        EXPECT_EQ(document["values"]["payload"]["string"].get<std::string>(), payloadFor(onDisk));
        EXPECT_EQ(document["values"]["half"]["float"].get<double>(), onDisk * 0.5);

        Preferences reloaded(file);
        EXPECT_EQ(reloaded.getInt("version"), onDisk);
        lastReported = onDisk;
    }
    EXPECT_EQ(log.count(LogLevel::Warning), 0u) << "a killed save looked corrupt";

    // Temporaries of the killed writers are cleaned up by the next save.
    Preferences prefs(file);
    prefs.setInt("version", lastReported + 1);
    ASSERT_TRUE(prefs.save());
    std::size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(temp.path())) {
        EXPECT_EQ(entry.path().filename(), "prefs.json");
        ++entries;
    }
    EXPECT_EQ(entries, 1u);
}

}  // namespace
}  // namespace engine
