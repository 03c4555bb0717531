// The real executable, killed with SIGKILL at seeded random moments while it plays and saves:
// after every kill the saved record reads back whole and progress never goes backwards.
//
// The first round plays level 1 to its end, which saves the unlock. Then rounds of two kinds,
// chosen from a fixed seed: the highest unlocked level played by the scripted player and
// killed early (start-up, scene load, play), and a `data override` raising the progress by
// one, killed before, while or after it writes.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "game/persistence/GameData.h"
#include "tests/support/TempFolder.h"

using game::GameData;

extern char** environ;

namespace app::test {
namespace {

namespace fs = std::filesystem;

const std::string kRecordKey = std::string(GameData::kFullName) + "_PrefsKey";

class Child {
  public:
    explicit Child(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(KORVANE_WASH_EXE));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, KORVANE_WASH_EXE, &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            wait();
        }
    }

    bool started() const { return pid_ > 0; }
    // Kills the child after `delay` unless it ended first; true when it was killed.
    bool killAfter(std::chrono::microseconds delay) {
        const auto until = std::chrono::steady_clock::now() + delay;
        while (std::chrono::steady_clock::now() < until) {
            if (poll())
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        ::kill(pid_, SIGKILL);
        wait();
        return !(WIFEXITED(*status_));
    }
    int wait() {
        if (!status_) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            status_ = status;
        }
        return *status_;
    }

  private:
    bool poll() {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = status;
            return true;
        }
        return false;
    }

    pid_t pid_ = -1;
    std::optional<int> status_;
};

// The saved progress as a new start of the game reads it; fails the test when the file or the
// record is not whole.
int readProgress(const fs::path& data, int round) {
    const fs::path file = data / "prefs.json";
    if (!fs::exists(file))
        return 0;
    engine::LogCapture log;
    engine::Preferences prefs(file);
    EXPECT_FALSE(prefs.fileUnreadable()) << "round " << round;
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u)
        << "round " << round << ": the preference file was not whole";
    for (const auto& entry : fs::directory_iterator(data)) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
            << "round " << round << ": " << entry.path();
    }
    if (!prefs.hasKey(kRecordKey))
        return 0;
    DataManagementX::RecordReadReport report;
    const auto record =
        DataManagementX::RecordText<GameData>::readMembers(prefs.getString(kRecordKey), report);
    EXPECT_TRUE(report.clean()) << "round " << round << ": " << report.summary();
    return record->UnlockedLevels;
}

TEST(KillTest, SaveSurvivesSigkillAtRandomMomentsAndProgressNeverGoesBack) {
    engine::test::TempFolder folder{"kill"};
    const fs::path data = folder / "data";
    const std::string dataArg = data.string();
    std::mt19937 random(20261225);
    constexpr int kRounds = 200;
    int progress = 0;
    int kills = 0;
    int completedLevels = 0;
    std::chrono::microseconds playTime{0};
    std::chrono::microseconds overrideTime{0};
    for (int round = 0; round < kRounds; ++round) {
        // Round 0 plays level 1 to its end and round 1 lets an override finish: how long
        // they take on this machine spreads the later kill moments over the whole of a run.
        const int kind = round == 0 ? 2 : round == 1 ? 1 : static_cast<int>(random() % 2);
        const int level = std::min(progress + 1, 10);  // the highest unlocked level, 1-based
        if (kind == 2) {
            // Played to the end: completing the highest unlocked level saves the next unlock.
            Child child({"--headless", "--level", std::to_string(level), "--autoplay", "--data-dir",
                         dataArg});
            ASSERT_TRUE(child.started());
            const auto started = std::chrono::steady_clock::now();
            const int status = child.wait();
            playTime = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - started);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
            const int now = readProgress(data, round);
            EXPECT_EQ(now, std::min(progress + 1, 9)) << "round " << round;
            progress = std::max(progress, now);
            ++completedLevels;
            continue;
        }
        std::unique_ptr<Child> child;
        std::chrono::microseconds delay{0};
        const int asked = std::min(progress + 1, 9);
        if (kind == 0) {
            child = std::make_unique<Child>(
                std::vector<std::string>{"--headless", "--level", std::to_string(level),
                                         "--autoplay", "--data-dir", dataArg});
            // Start-up, scene load and the first seconds of play; at most half a second a
            // round keeps the test short.
            const auto most = std::min<std::int64_t>(playTime.count(), 500'000);
            delay = std::chrono::microseconds(random() % static_cast<std::uint64_t>(most));
        } else {
            child = std::make_unique<Child>(
                std::vector<std::string>{"data", "override",
                                         R"({"UnlockedLevels":)" + std::to_string(asked) +
                                             R"(,"SelectedLevel":)" + std::to_string(asked) + "}",
                                         "--data-dir", dataArg});
            delay =
                round == 1
                    ? std::chrono::seconds(600)
                    : std::chrono::microseconds(random() % static_cast<std::uint64_t>(
                                                               overrideTime.count() * 11 / 10 + 1));
        }
        ASSERT_TRUE(child->started());
        const auto started = std::chrono::steady_clock::now();
        const bool killed = child->killAfter(delay);
        if (round == 1)
            overrideTime = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - started);
        kills += killed ? 1 : 0;
        const int now = readProgress(data, round);
        if (::testing::Test::HasFailure())
            return;
        ASSERT_GE(now, progress) << "round " << round << ": progress went back";
        if (kind == 1 && !killed) {
            EXPECT_EQ(now, asked) << "round " << round << ": a finished override was lost";
        }
        EXPECT_LE(now, kind == 1 ? asked : progress + 1) << "round " << round;
        progress = now;
    }
    EXPECT_GT(kills, kRounds / 4) << "the kill moments must fall inside the runs";
    EXPECT_GT(completedLevels, 0);
    RecordProperty("kills", kills);
    std::cout << "kill test: " << kRounds << " rounds, " << kills << " killed, final progress "
              << progress << "\n";
}

}  // namespace
}  // namespace app::test
