/*
 * Runs a background save writer against real files in a temporary folder and checks which state
 * ends up on disk. Each state carries its play time as an identity, so reading the file back tells
 * which save won. Queued saves may be overtaken by newer ones, while a direct write or a discard
 * has to have the last word over everything queued before it. The tests call waitUntilWritten()
 * before they judge the final file, since queue() hands the work to another thread. Failures are
 * provoked by putting a plain file where the save folder should be, and are observed through the
 * log.
 */
#include "game/resume/LevelSaveWriter.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "engine/services/Log.h"
#include "engine/services/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// A state of level 3 at `playTime` whose masks say which save it is (the packing of a large,
// changed mask takes a while, so saves queued one after another overtake the writer).
LevelSnapshot saveAt(float playTime) {
    LevelSnapshot s;
    // The level index counts from 0, so 2 is level 3.
    s.level = 2;
    s.playTime = playTime;
    for (int i = 0; i < 4; ++i) {
        WashableSnapshot w;
        w.path = "Yard/Car/Part" + std::to_string(i);
        w.counted = true;
        w.totalDirt = 1000;
        w.dirtLeft = static_cast<int>(playTime);
        w.maskWidth = 256;
        w.maskHeight = 256;
        w.maskAlpha.resize(256 * 256);
        // Successive whole play times shift the pattern by 7, so every texel differs from the save
        // before. The remainder stays below 251 and fits in a byte.
        for (std::size_t t = 0; t < w.maskAlpha.size(); ++t)
            w.maskAlpha[t] = static_cast<std::uint8_t>(
                (t * 31 + static_cast<std::size_t>(playTime * 7.0f + i)) % 251);
        s.washables.push_back(std::move(w));
    }
    return s;
}

class LevelSaveWriterTest : public ::testing::Test {
  protected:
    engine::test::TempFolder folder{"level-save-writer"};
    LevelStateFile file{folder.path(), 2};

    float savedPlayTime() const {
        const std::optional<LevelSnapshot> saved = file.read();
        // -1 stands for no readable state and is lower than any play time the tests save.
        return saved ? saved->playTime : -1.0f;
    }
};

TEST_F(LevelSaveWriterTest, ManyQuickSavesEndWithTheNewestAndNeverGoBack) {
    LevelSaveWriter writer;
    float seen = -1.0f;
    for (int i = 1; i <= 40; ++i) {
        writer.queue(file, saveAt(static_cast<float>(i) * 5.0f));
        // Whatever is on disk between two saves is one of them, never older than one seen.
        const float now = savedPlayTime();
        // This also catches a half-written file: it would read as -1, below anything already seen.
        EXPECT_GE(now, seen) << "an older save replaced a newer one";
        seen = now;
    }
    writer.waitUntilWritten();
    EXPECT_FALSE(writer.busy());
    // The last of the 40 saves has play time 40 * 5 = 200. Comparing whole snapshots checks the
    // masks as well.
    EXPECT_EQ(file.read(), saveAt(200.0f));
}

TEST_F(LevelSaveWriterTest, AWriteAfterQueuedSavesEndsWithItsOwnState) {
    LevelSaveWriter writer;
    for (int i = 1; i <= 5; ++i)
        writer.queue(file, saveAt(static_cast<float>(i)));
    // write() reports its own success, so the state is on disk when it returns. A queued save
    // still pending at this point would replace it during the wait below.
    ASSERT_TRUE(writer.write(file, saveAt(6.0f)));
    // Nothing queued before is written after it.
    writer.waitUntilWritten();
    EXPECT_EQ(file.read(), saveAt(6.0f));
}

TEST_F(LevelSaveWriterTest, ADiscardAfterQueuedSavesLeavesNoFile) {
    LevelSaveWriter writer;
    // Puts a file on disk first, so the discard has something to remove whatever the writer thread
    // has managed by then.
    ASSERT_TRUE(writer.write(file, saveAt(1.0f)));
    for (int i = 2; i <= 6; ++i)
        writer.queue(file, saveAt(static_cast<float>(i)));
    writer.discard(file);
    // If a queued save had survived the discard, this wait would give it time to bring the file
    // back.
    writer.waitUntilWritten();
    EXPECT_FALSE(file.exists());
}

TEST_F(LevelSaveWriterTest, DestructionWritesTheWaitingSaveAndJoinsTheWriter) {
    {
        // The inner scope destroys the writer without a wait, possibly with the newest save still
        // queued. The file is read only after the destructor has returned.
        LevelSaveWriter writer;
        for (int i = 1; i <= 3; ++i)
            writer.queue(file, saveAt(static_cast<float>(i)));
    }
    EXPECT_EQ(file.read(), saveAt(3.0f));
}

TEST_F(LevelSaveWriterTest, QueuedSavesAreWrittenByAnotherThread) {
    // The log callback may run on the writer's thread, so the set of thread ids needs a lock.
    std::mutex mutex;
    std::set<std::thread::id> writers;
    const engine::LogSubscription listening =
        engine::Log::get().subscribe([&](engine::LogLevel, const std::string& line) {
            // The failure warning is logged by the thread that tried to write, so its id tells who
            // did the work. Other log lines are ignored.
            if (line.find("could not be saved") == std::string::npos)
                return;
            std::lock_guard lock(mutex);
            writers.insert(std::this_thread::get_id());
        });
    // The folder cannot be made: a file stands where it would be.
    std::ofstream(folder.path() / "blocked") << "x";
    const LevelStateFile blocked(folder.path() / "blocked", 2);
    engine::LogCapture log;
    // Declared after the subscription and the mutex, so it is destroyed before them and its thread
    // can't log into objects that are gone.
    LevelSaveWriter writer;
    writer.queue(blocked, saveAt(5.0f));
    writer.waitUntilWritten();
    std::lock_guard lock(mutex);
    ASSERT_EQ(writers.size(), 1u);
    EXPECT_NE(*writers.begin(), std::this_thread::get_id()) << "the frame wrote the save";
}

TEST_F(LevelSaveWriterTest, AFailedWriteWarnsOnceAndTheNextSaveTriesAgain) {
    const fs::path blocker = folder.path() / "data";
    std::ofstream(blocker) << "x";
    const LevelStateFile blocked(blocker, 2);
    engine::LogCapture log;
    LevelSaveWriter writer;
    for (int i = 1; i <= 3; ++i) {
        writer.queue(blocked, saveAt(static_cast<float>(i)));
        // Waiting in each round makes three separate failed attempts; otherwise a newer save could
        // replace one that was still queued.
        writer.waitUntilWritten();
    }
    EXPECT_FALSE(writer.write(blocked, saveAt(4.0f)));
    // Four attempts have failed by now, three queued and one direct, and they share a single
    // warning.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "the level's state could not be saved: "));

    // With the file gone the folder can be created. The success that follows is logged and arms
    // the warning again.
    fs::remove(blocker);
    writer.queue(blocked, saveAt(5.0f));
    writer.waitUntilWritten();
    EXPECT_EQ(blocked.read(), saveAt(5.0f));
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "the level's state is saved again"));

    // Failing again warns again, once.
    fs::remove_all(blocker);
    std::ofstream(blocker) << "x";
    writer.queue(blocked, saveAt(6.0f));
    writer.waitUntilWritten();
    EXPECT_FALSE(writer.write(blocked, saveAt(7.0f)));
    // The count covers the whole test: one warning for each of the two runs of failures.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2u);
}

TEST_F(LevelSaveWriterTest, AForkedChildWritesItsOwnSaves) {
    LevelSaveWriter writer;
    // The parent's writer thread runs; the child has none of it.
    writer.queue(file, saveAt(1.0f));
    // Waiting leaves the writer idle at the fork, so the child does not inherit a save that is
    // only half done.
    writer.waitUntilWritten();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (int i = 2; i <= 4; ++i)
            writer.queue(file, saveAt(static_cast<float>(i)));
        writer.waitUntilWritten();
        // The child reports through its exit code, because a failed expectation in its copy of the
        // test would not reach the parent.
        const bool queued = savedPlayTime() == 4.0f;
        const bool written = writer.write(file, saveAt(5.0f)) && savedPlayTime() == 5.0f;
        ::_exit(queued && written ? 0 : 1);
    }
    int status = 0;
    // The parent waits for the child to finish before it saves again, so the two processes do not
    // write the same file at once.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(file.read(), saveAt(5.0f));
    // The parent's writer still works.
    writer.queue(file, saveAt(6.0f));
    writer.waitUntilWritten();
    EXPECT_EQ(file.read(), saveAt(6.0f));
}

}  // namespace
}  // namespace game::test
