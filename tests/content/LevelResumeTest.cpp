/*
 * Plays a level headless, saves and closes it, then starts it again on the same data folder to
 * check whether it goes on where it was left, completes, or begins afresh. A LevelRun is one whole
 * start and close of the game, and the data folder is what passes between two runs, so the first
 * is closed before the second is made. settle() comes before seen(), which reads counters that
 * must have their totals by then. The last two tests stay within one run and follow the periodic
 * save, which needs WaitForSaves() before its file is read or replaced.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "engine/character/FirstPersonController.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Runtime.h"
#include "engine/core/ScriptedInput.h"
#include "engine/render/Texture.h"
#include "engine/services/Log.h"
#include "engine/services/LogCapture.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/LevelBase.h"
#include "game/gameplay/UIManager.h"
#include "game/resume/LevelResume.h"
#include "game/resume/LevelStateFile.h"
#include "game/washer/WM_Spray.h"
#include "game/washing/Paint3D_AlphaChannelCounter.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"
#include "paint/PaintTexture.h"
#include "tests/support/TempFolder.h"

namespace content::test {

// The game classes under test.
using namespace game;
namespace {

namespace fs = std::filesystem;

// One start of a level of the committed gameplay scene, headless, on a data folder the test
// keeps, so one run can leave the level and the next resume it.
class LevelRun {
  public:
    // Follows the game's own start in order: command line, runtime, input, plan, resume request,
    // analytics, then the first scene. The resume request has to be in place before the scene
    // loads, because the level decides between resuming and starting fresh as it starts.
    LevelRun(const fs::path& data, int level, bool resume) {
        app::registerComponents();
        app::CommandLine line;
        line.headless = true;
        line.level = level;
        line.resume = resume;
        line.dataFolder = data;
        // A mid-range device, so the profile (and the masks' size) is the same on every run.
        line.memoryMB = 3072;
        line.refreshRate = 60;
        runtime_ = app::makeRuntime(line, true);
        auto source = std::make_unique<engine::ScriptedInput>();
        // The runtime takes ownership of the source, so the plain pointer is kept first to let the
        // test drive the input. It is valid only until close() destroys the runtime.
        input_ = source.get();
        runtime_->setInputSource(std::move(source));
        std::ostringstream err;
        // Without a plan the collected error text is thrown, which fails the test with its reason.
        // A constructor that throws runs no destructor, so close() is not called in that case.
        const auto plan = app::planStart(*runtime_, level, err);
        if (!plan)
            throw std::runtime_error(err.str());
        driver_ = std::make_unique<engine::HeadlessDriver>(*runtime_);
        // As the game loop does before a straight-to-level run's first scene.
        app::requestResumeIfAsked(*runtime_, line);
        app::startAnalyticsBeforeLevel(*runtime_);
        driver_->runFrame();
        runtime_->loadScene(plan->firstScene);
        // The tests use handler() as soon as the constructor returns, so the loaded scene has to
        // be up by the end of this frame.
        driver_->runFrame();
    }
    ~LevelRun() { close(); }

    // The game closes (the quit writes what it writes).
    void close() {
        // The driver holds a reference to the runtime and goes first. Both pointers are null
        // afterwards, so a test may close the run itself and the destructor's second call does
        // nothing.
        driver_.reset();
        if (runtime_)
            runtime_->shutdown();
        runtime_.reset();
    }

    engine::Runtime& rt() { return *runtime_; }
    engine::HeadlessDriver& driver() { return *driver_; }
    engine::ScriptedInput& input() { return *input_; }
    // Dereferenced without a check, so it needs a loaded gameplay scene. The instance is global,
    // which is why two runs must not be alive at the same time.
    GamePlayHandler& handler() { return *GamePlayHandler::Instance.get(); }
    LevelResume& resume() { return *handler().getComponent<LevelResume>(); }
    std::vector<engine::Ref<Paint3D_ObjectToBeWashed>>& objective() {
        return handler().CurrentLevel()->m_GameObjective.m_WashingObjects;
    }

    // Checks each pointer before using it, so it can be polled on frames where the handler or the
    // player is not there yet and simply answers false.
    bool playerInControl() {
        GamePlayHandler* h = GamePlayHandler::Instance.get();
        engine::SceneObject* player = h ? h->Player.get() : nullptr;
        return h && !h->IsIntroPlaying() && player && player->activeInHierarchy();
    }
    // Every objective object has its totals.
    bool counted() {
        // A missing object or counter counts as not ready, so the wait goes on. An empty objective
        // answers true at once.
        for (const auto& washable : objective()) {
            const Paint3D_AlphaChannelCounter* counter =
                washable ? washable->alphaCounter.get() : nullptr;
            if (!counter || !counter->P3d_HasAssigned)
                return false;
        }
        return true;
    }
    // A timeout is recorded as a fatal failure, but the assertion returns only from this helper,
    // so the calling test carries on with its next line.
    void settle() {
        ASSERT_TRUE(driver_->runUntil([&] { return playerInControl() && counted(); }, 60 * 12));
    }

  private:
    std::unique_ptr<engine::Runtime> runtime_;
    engine::ScriptedInput* input_ = nullptr;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

// What a level showed when it was left.
struct Seen {
    std::vector<float> washed;
    std::vector<bool> clean;
    engine::Vec3 position{0.0f};
    engine::Quat heading{};
    engine::Quat pitch{};
    int nozzle = 0;
    float playTime = 0.0f;
};

// Needs settle() first: the player, the objects and their counters are dereferenced unchecked. The
// heading is the body's world rotation and the pitch is the camera's local one, so a fault in
// either shows separately.
Seen seen(LevelRun& run) {
    Seen s;
    for (const auto& washable : run.objective()) {
        s.washed.push_back(washable->alphaCounter->WashedPercentage);
        s.clean.push_back(washable->isCleaned);
    }
    engine::SceneObject& body = *run.handler().Player.get();
    s.position = body.transform().position();
    s.heading = body.transform().rotation();
    s.pitch =
        body.getComponent<engine::FirstPersonController>()->cameraTransform()->localRotation();
    s.nozzle = run.handler().MachineSpray->index;
    s.playTime = run.handler().TimeSinceLevelStarted;
    return s;
}

int levelEvents(const fs::path& data, int level, const std::string& state) {
    std::ifstream in(data / "analytics" / "design-events.jsonl");
    // The closing quote keeps a longer state name from matching, and the colon after the number
    // keeps level 1 from matching level 10. Level 3 with Start looks for "Game Data:Lvl_3:Start",
    // quotes included.
    const std::string start = "\"Game Data:Lvl_" + std::to_string(level) + ":" + state + "\"";
    int count = 0;
    // Counts matching lines. If the file does not exist, the first getline fails and the result is
    // 0.
    for (std::string line; std::getline(in, line);)
        count += line.find(start) != std::string::npos ? 1 : 0;
    return count;
}

// Washes an object at once, everywhere, as the pause screen's video reward does.
void washWhole(Paint3D_ObjectToBeWashed& washable) {
    paint::PaintTexture* mask = washable.DirtTexture();
    const std::shared_ptr<engine::Texture> texels = mask->current();
    std::vector<std::uint8_t>& rgba = texels->data();
    // The texels are four bytes each with alpha last, so the loop touches bytes 3, 7, 11 and so on
    // and leaves the colour alone.
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 0;
    // The bytes were changed directly in memory, so the texture and the mask are both told about
    // it afterwards.
    texels->markAllChanged();
    mask->markModified();
}

class LevelResumeTest : public ::testing::Test {
  protected:
    // Declared before data, whose initialiser reads its path. GoogleTest builds a new fixture for
    // every test, so no test sees the state another one saved.
    engine::test::TempFolder folder{"level-resume"};
    fs::path data = folder.path() / "data";
    static constexpr int kLevel = 3;  // three objective objects, no intro
};

TEST_F(LevelResumeTest, AResumedLevelCountsPosesAndTimesAsTheSavedOneDid) {
    Seen left;
    {
        LevelRun run(data, kLevel, false);
        run.settle();
        // One object clean, one sprayed part-way, another nozzle in hand, turned and moved.
        washWhole(*run.objective()[2]);
        run.input().press(engine::KeyCode::Mouse0);
        run.driver().runSeconds(3.0);
        run.input().release(engine::KeyCode::Mouse0);
        run.input().tap(engine::KeyCode::C);
        run.input().setAxis("Mouse X", 3.0f);
        run.input().setAxis("Mouse Y", -2.0f);
        run.input().setAxis("Vertical", -1.0f);
        run.driver().runSeconds(0.5);
        run.input().setAxis("Mouse X", 0.0f);
        run.input().setAxis("Mouse Y", 0.0f);
        run.input().setAxis("Vertical", 0.0f);
        run.driver().runSeconds(1.5);  // the shine is over, the last readbacks are counted
        left = seen(run);
        // These checks make sure that the state left behind differs from a fresh level in washing,
        // cleanness and nozzle. Otherwise a resume that restored nothing could still pass the
        // comparisons below.
        ASSERT_TRUE(left.clean[2]);
        ASSERT_FALSE(left.clean[0]);
        ASSERT_GT(left.washed[0], 0.5f);
        ASSERT_NE(left.nozzle, 0);
        // No frame runs between seen() and this save, so the file describes the same moment as the
        // values in left.
        ASSERT_TRUE(run.resume().SaveNow());
        run.close();
    }
    // State files number the levels from zero, so level 3 is stored under 2.
    ASSERT_TRUE(LevelStateFile(data, kLevel - 1).exists());

    LevelRun again(data, kLevel, true);
    EXPECT_TRUE(again.resume().IsResumed());
    again.settle();
    ASSERT_FALSE(again.resume().IsRestoring());
    again.driver().runSeconds(0.5);  // the restored masks are counted afresh
    const Seen back = seen(again);
    ASSERT_EQ(back.washed.size(), left.washed.size());
    for (std::size_t i = 0; i < left.washed.size(); ++i) {
        SCOPED_TRACE(i);
        // Compared exactly, without a tolerance: the same mask counted again has to give the same
        // percentage.
        EXPECT_EQ(back.washed[i], left.washed[i]);
        EXPECT_EQ(back.clean[i], left.clean[i]);
    }
    EXPECT_NEAR(glm::distance(back.position, left.position), 0.0f, 0.01f);
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // equal rotations give 1. A tolerance of 1e-5 lets through a turn of about half a degree.
    EXPECT_NEAR(glm::dot(back.heading, left.heading), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(back.pitch, left.pitch), 1.0f, 1e-5f);
    EXPECT_EQ(back.nozzle, left.nozzle);
    // The play time goes on from where it was.
    EXPECT_GE(back.playTime, left.playTime);
    // The time played during settle() and the half second after it has to fit into this one
    // second, so a longer wait above needs a wider bound.
    EXPECT_LT(back.playTime, left.playTime + 1.0f);
    // One start event for each start, the resumed one included.
    EXPECT_EQ(levelEvents(data, kLevel, "Start"), 2);
}

TEST_F(LevelResumeTest, ALevelLeftWithEveryObjectCleanCompletesOnceWhenResumed) {
    {
        LevelRun run(data, kLevel, false);
        run.settle();
        for (const auto& washable : run.objective())
            washWhole(*washable);
        // Left as the last object comes clean, before the level-complete screen opens.
        ASSERT_TRUE(run.driver().runUntil(
            [&] {
                for (const auto& washable : run.objective())
                    if (!washable->isCleaned)
                        return false;
                return true;
            },
            60 * 3));
        ASSERT_TRUE(run.resume().SaveNow());
    }
    // Proves that the first run did not complete the level, so the single event counted at the end
    // can only come from the resumed run.
    ASSERT_EQ(levelEvents(data, kLevel, "Complete"), 0);

    LevelRun again(data, kLevel, true);
    // No input is given here: the completion has to follow from the restored state alone.
    again.driver().runSeconds(6.0);
    UIManager* ui = UIManager::Instance.get();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->LevelCompletePanel->activeSelf());
    EXPECT_EQ(levelEvents(data, kLevel, "Complete"), 1);
    EXPECT_FALSE(LevelStateFile(data, kLevel - 1).exists());
}

TEST_F(LevelResumeTest, ALevelWithAnIntroResumesWithoutIt) {
    {
        LevelRun run(data, 1, false);
        // Makes sure that the level really has an intro to skip. settle() then waits it out,
        // because playerInControl() is false while it plays.
        ASSERT_TRUE(run.handler().IsIntroPlaying());
        run.settle();
        ASSERT_TRUE(run.resume().SaveNow());
    }
    LevelRun again(data, 1, true);
    // Two frames are too few for an intro to run its course, so finding none playing means that it
    // was left out.
    again.driver().runFrames(2);
    EXPECT_FALSE(again.handler().IsIntroPlaying());
    EXPECT_TRUE(again.playerInControl());
}

TEST_F(LevelResumeTest, AStartWithoutResumeIsFreshAndDiscardsTheSavedState) {
    {
        LevelRun run(data, kLevel, false);
        run.settle();
        run.input().press(engine::KeyCode::Mouse0);
        run.driver().runSeconds(2.0);
        run.input().release(engine::KeyCode::Mouse0);
        ASSERT_TRUE(run.resume().SaveNow());
    }
    ASSERT_TRUE(LevelStateFile(data, kLevel - 1).exists());
    LevelRun fresh(data, kLevel, false);
    EXPECT_FALSE(fresh.resume().IsResumed());
    // Checked before settle(), while hardly any time has been played, so no periodic save can have
    // put a new file at the same path.
    EXPECT_FALSE(LevelStateFile(data, kLevel - 1).exists());
    fresh.settle();
    // The first run played for at least two seconds, so a play time carried over by mistake would
    // break this limit.
    EXPECT_LT(fresh.handler().TimeSinceLevelStarted, 1.0f);
    for (const auto& washable : fresh.objective())
        EXPECT_EQ(washable->alphaCounter->WashedPercentage, 0.0f);
}

TEST_F(LevelResumeTest, ADamagedStateIsMovedAsideWithAWarningAndTheLevelStartsFresh) {
    {
        LevelRun run(data, kLevel, false);
        run.settle();
        run.input().press(engine::KeyCode::Mouse0);
        run.driver().runSeconds(2.0);
        run.input().release(engine::KeyCode::Mouse0);
        ASSERT_TRUE(run.resume().SaveNow());
        run.close();
    }
    const fs::path file = LevelStateFile::pathFor(data, kLevel - 1);
    // Cuts off the end of a complete file, after the run has closed and can no longer write it.
    // The size is unsigned, so a file shorter than 100 bytes would wrap round to a huge length.
    fs::resize_file(file, fs::file_size(file) - 100);

    // Created before the second run, because the warning is logged while that run's constructor
    // starts the level.
    engine::LogCapture log;
    LevelRun again(data, kLevel, true);
    EXPECT_FALSE(again.resume().IsResumed());
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "cannot be resumed"));
    fs::path aside = file;
    // Appends to the file name as it stands, with no separator and without replacing the
    // extension.
    aside += ".bad";
    EXPECT_TRUE(fs::exists(aside));
    again.settle();
    EXPECT_LT(again.handler().TimeSinceLevelStarted, 1.0f);
    for (const auto& washable : again.objective())
        EXPECT_EQ(washable->alphaCounter->WashedPercentage, 0.0f);
    // contains() is satisfied by one match or several, so the lines are counted to show that the
    // warning is not repeated.
    int warnings = 0;
    for (const engine::LogEntry& entry : log.lines())
        warnings += entry.text.find("cannot be resumed") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

TEST_F(LevelResumeTest, PlaySavesEveryFiveSecondsAndCompletingDiscards) {
    LevelRun run(data, kLevel, false);
    run.settle();
    const LevelStateFile file(data, kLevel - 1);
    // The first save comes once five seconds have been played.
    ASSERT_TRUE(run.driver().runUntil([&] { return file.exists(); }, 60 * 10));
    run.resume().WaitForSaves();
    const std::optional<LevelSnapshot> first = file.read();
    ASSERT_TRUE(first.has_value());
    // At 60 frames a second the 0.05 s tolerance is three frames, enough for the frame on which
    // the interval runs out.
    EXPECT_NEAR(first->playTime, LevelResume::kSaveInterval, 0.05f);
    // The first save came at about 5 s and the next is due at about 10 s, so 5.1 s more reaches
    // the second and stays well short of a third.
    run.driver().runSeconds(5.1);
    run.resume().WaitForSaves();
    EXPECT_NEAR(file.read()->playTime, 2 * LevelResume::kSaveInterval, 0.05f);

    run.handler().OpenLevelComplete();
    run.driver().runFrames(1);
    EXPECT_FALSE(file.exists());
    // Nothing more is written, not even when the game closes.
    run.rt().setApplicationFocus(false);
    run.close();
    EXPECT_FALSE(file.exists());
}

TEST_F(LevelResumeTest, ThePeriodicSaveIsWrittenBesideTheFramesAndAFailureWarnsOnce) {
    LevelRun run(data, kLevel, false);
    run.settle();
    const LevelStateFile file(data, kLevel - 1);
    // A folder where the file goes: no save can replace it.
    run.resume().WaitForSaves();
    // Done only after WaitForSaves(), since a save still being written could put the file back
    // after its removal.
    fs::remove(file.path());
    fs::create_directories(file.path());
    std::mutex mutex;
    std::vector<std::thread::id> warnedBy;
    // The listener runs on whichever thread logs, hence the lock. It refers to mutex and warnedBy,
    // so it is declared after them and destroyed before them.
    const engine::LogSubscription listening =
        engine::Log::get().subscribe([&](engine::LogLevel level, const std::string& line) {
            if (level != engine::LogLevel::Warning ||
                line.find("the level's state could not be saved: ") == std::string::npos)
                return;
            std::lock_guard lock(mutex);
            warnedBy.push_back(std::this_thread::get_id());
        });
    engine::LogCapture log;
    // With a five second interval this is 10.5 s, so at least two saves fall due and fail,
    // wherever in the interval the wait begins.
    run.driver().runSeconds(2 * LevelResume::kSaveInterval + 0.5);
    run.resume().WaitForSaves();
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(warnedBy.size(), 1u) << "two failed saves warn once";
        EXPECT_NE(warnedBy.front(), std::this_thread::get_id()) << "the frame wrote the save";
    }
    // The next save tries again, and works.
    fs::remove(file.path());
    run.driver().runSeconds(LevelResume::kSaveInterval);
    run.resume().WaitForSaves();
    ASSERT_TRUE(file.exists());
    // The save may have happened at any point of the last interval, so its play time may trail the
    // current one by up to that much.
    EXPECT_NEAR(file.read()->playTime, run.handler().TimeSinceLevelStarted,
                LevelResume::kSaveInterval);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "the level's state is saved again"));
    // A save taken now is on disk when SaveNow returns, whatever was queued before.
    ASSERT_TRUE(run.resume().SaveNow());
    // No frame has run since SaveNow(), so the two times must be exactly equal.
    EXPECT_EQ(file.read()->playTime, run.handler().TimeSinceLevelStarted);
}

}  // namespace
}  // namespace content::test
