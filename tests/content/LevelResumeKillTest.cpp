#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"
#include "engine/services/LogCapture.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/LevelBase.h"
#include "game/resume/LevelResume.h"
#include "game/resume/LevelStateFile.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"
#include "paint/PaintTexture.h"
#include "tests/support/TempFolder.h"

namespace content::test {

// The game classes under test.
using namespace game;
namespace {

namespace fs = std::filesystem;

// What the playing child tells the test, in memory both processes share.
struct Shared {
    std::atomic<float> playTime{0.0f};
    // The play time at the last frame's end that found every save taken written.
    std::atomic<float> settled{0.0f};
};

constexpr float kFrame = 1.0f / 60.0f;
// Texels of the mask washed per second of play: the mask and the play time go together, so a
// snapshot that mixed two frames would show it.
constexpr float kTexelsPerSecond = 40.0f;
// Play a save's write may span beyond its interval: a write takes milliseconds; this is sixty
// frames.
constexpr float kMostPlayWhileWriting = 1.0f;

int washedTexels(float playTime, float start) {
    return static_cast<int>((playTime - start) * kTexelsPerSecond);
}

// The child: plays frame after frame of the real level's state (the play time, the mask of
// the first objective object) and runs the real save writer at the end of each, until killed.
// Its frames come as fast as it can play them, except while a save is being written (on the
// writer thread): then they come at the game's pace, one a 60th of a second, so a write spans
// the play it would span in the game. What the writer has caught up with is told the test.
[[noreturn]] void play(LevelResume& resume, GamePlayHandler& handler, paint::PaintTexture& mask,
                       Shared& shared, float start) {
    const std::shared_ptr<engine::Texture> texels = mask.current();
    std::vector<std::uint8_t>& rgba = texels->data();
    const int total = static_cast<int>(rgba.size() / 4);
    for (long frame = 1; frame < 2'000'000; ++frame) {
        const float now = start + static_cast<float>(frame) * kFrame;
        const int washed = std::min(total, washedTexels(now, start));
        for (int i = 0; i < washed; ++i)
            rgba[static_cast<std::size_t>(i) * 4 + 3] = 0;
        handler.SetPlayedSeconds(now);
        shared.playTime.store(now);
        resume.SaveIfDue();
        if (!resume.IsSaving())
            shared.settled.store(now);
        else
            std::this_thread::sleep_for(std::chrono::microseconds(16'667));
    }
    ::_exit(0);
}

TEST(LevelResumeKillTest, AKillAtAnyMomentLeavesAStateThatLoadsAndIsAtMostFiveSecondsOld) {
    engine::test::TempFolder folder{"resume-kill"};
    const fs::path data = folder.path() / "data";
    app::registerComponents();
    app::CommandLine line;
    line.headless = true;
    line.level = 3;
    line.dataFolder = data;
    line.memoryMB = 3072;
    line.refreshRate = 60;
    std::unique_ptr<engine::Runtime> runtime = app::makeRuntime(line, true);
    std::ostringstream err;
    const auto plan = app::planStart(*runtime, 3, err);
    ASSERT_TRUE(plan) << err.str();
    runtime->loadScene(plan->firstScene);
    engine::HeadlessDriver driver(*runtime);
    GamePlayHandler* handler = nullptr;
    paint::PaintTexture* mask = nullptr;
    ASSERT_TRUE(driver.runUntil(
        [&] {
            handler = GamePlayHandler::Instance.get();
            if (!handler)
                return false;
            Paint3D_ObjectToBeWashed* first =
                handler->CurrentLevel()->m_GameObjective.m_WashingObjects.front().get();
            mask = first ? first->DirtTexture() : nullptr;
            return mask && mask->isActivated();
        },
        120));
    LevelResume& resume = *handler->getComponent<LevelResume>();
    // Every round starts from this saved state.
    ASSERT_TRUE(resume.SaveNow());
    const float start = handler->TimeSinceLevelStarted;
    const LevelStateFile file(data, 2);
    std::vector<std::uint8_t> original;
    for (std::size_t i = 3; i < mask->current()->data().size(); i += 4)
        original.push_back(mask->current()->data()[i]);

    void* memory =
        ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    Shared* shared = new (memory) Shared;

    std::mt19937 dice(20261225);
    // Each kill comes at a random moment of the child's play: once it has played a random
    // stretch (up to six saves' worth), after a random moment more of its work.
    std::uniform_real_distribution<float> played(0.0f, 6.0f * LevelResume::kSaveInterval);
    std::uniform_int_distribution<int> microseconds(0, 3'000);
    int roundsWithNewerState = 0;
    float oldest = 0.0f;
    engine::LogCapture log;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(resume.SaveNow());
        shared->playTime.store(start);
        shared->settled.store(start);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            play(resume, *handler, *mask, *shared, start);
        const float target = start + played(dice);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (shared->playTime.load() < target && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(dice)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const float killedAt = shared->playTime.load();
        const float settled = shared->settled.load();

        const std::optional<LevelSnapshot> saved = file.read();
        ASSERT_TRUE(saved.has_value()) << "no state that loads after a kill at " << killedAt;
        // At most one save interval older than the play the writer had caught up with (in the
        // game, a frame or two before the kill).
        EXPECT_GE(saved->playTime, settled - LevelResume::kSaveInterval - kFrame)
            << "killed at " << killedAt << " s of play, all saves written at " << settled;
        EXPECT_GE(saved->playTime,
                  killedAt - LevelResume::kSaveInterval - kFrame - kMostPlayWhileWriting)
            << "killed at " << killedAt << " s of play";
        oldest = std::max(oldest, killedAt - saved->playTime);
        // One frame's state: the mask holds exactly what was washed by the saved play time.
        const WashableSnapshot* first = nullptr;
        for (const WashableSnapshot& w : saved->washables)
            first = w.path.find(mask->object().name()) != std::string::npos ? &w : first;
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(first->hasMask());
        std::vector<std::uint8_t> expected = original;
        std::fill_n(expected.begin(),
                    std::min<std::size_t>(expected.size(), static_cast<std::size_t>(washedTexels(
                                                               saved->playTime, start))),
                    std::uint8_t{0});
        EXPECT_TRUE(first->maskAlpha == expected) << "the mask and the play time disagree";
        roundsWithNewerState += saved->playTime > start ? 1 : 0;
    }
    // None of the files was refused.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u);
    // Most kills came after the child had saved something of its own (a kill within its
    // first five seconds of play, or during its first save, finds the state it started from).
    EXPECT_GT(roundsWithNewerState, 50);
    std::cout << "kill rounds with the child's own state: " << roundsWithNewerState
              << " of 100; the oldest state found was " << oldest
              << " s of play older than its kill\n";
    shared->~Shared();
    ::munmap(memory, sizeof(Shared));
}

}  // namespace
}  // namespace content::test
