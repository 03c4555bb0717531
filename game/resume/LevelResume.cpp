/*
 * Brings a level back from its saved state and keeps that state current during play. RequestResume
 * leaves a choice in the game session; BeginLevel uses it up and either discards the old state or
 * starts a restore, which onLateUpdate completes over the following frames. Saving then happens at
 * frame ends once enough play time has passed, and at once on focus loss, pause or quit. No save
 * is taken before the level has begun, during a restore or after completion.
 */
#include "game/resume/LevelResume.h"

#include "engine/core/Runtime.h"
#include "engine/routine/Waits.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "game/core/GameSession.h"
#include "game/resume/LevelStateCapture.h"
#include "game/resume/LevelStateFile.h"
#include "game/resume/ResumableLevel.h"
#include "game/washer/SprayInPlay.h"

namespace game {

namespace {

// The run's choice of a level to resume, made before the gameplay scene loads.
struct ResumeChoice {
    std::optional<int> level;
};

LevelStateFile fileFor(engine::Runtime& runtime, int level) {
    return LevelStateFile(runtime.app().persistentDataPath(), level);
}

}  // namespace

void LevelResume::describe(engine::ComponentTypeBuilder<LevelResume>& t) {
    // Before the ordinary components' after-frame steps: a resumed state is back in place
    // before any dirt counter takes its first count.
    t.executionOrder(-1999);
}

void LevelResume::RequestResume(engine::Runtime& runtime, int level) {
    GameSession::of(runtime).state<ResumeChoice>().level = level;
}

std::optional<int> LevelResume::RequestedResume(engine::Runtime& runtime) {
    return GameSession::of(runtime).state<ResumeChoice>().level;
}

bool LevelResume::HasSavedState(engine::Runtime& runtime, int level) {
    return fileFor(runtime, level).exists();
}

void LevelResume::DiscardSavedState(engine::Runtime& runtime, int level) {
    fileFor(runtime, level).discard();
}

ResumableLevel* LevelResume::level() const {
    return GameSession::of(runtime()).provider<ResumableLevel>();
}

WM_Spray* LevelResume::spray() const {
    const SprayInPlay* host = GameSession::of(runtime()).provider<SprayInPlay>();
    return host ? host->PlayedSpray() : nullptr;
}

// Returns true only when a restore has started; a fresh start, an unreadable state and a misfit
// all give false. Works once per instance, as begun_ blocks later calls.
bool LevelResume::BeginLevel() {
    ResumableLevel* played = level();
    if (begun_ || !played)
        return false;
    begun_ = true;
    const int index = played->PlayedLevel();
    std::optional<int>& choice = GameSession::of(runtime()).state<ResumeChoice>().level;
    // Compared before the reset because choice refers to the session's own value. An empty choice
    // equals no level, and a request for another level is dropped too, so it cannot affect a later
    // start.
    const bool asked = choice == index;
    choice.reset();
    const LevelStateFile file = fileFor(runtime(), index);
    if (!asked) {
        saves_.discard(file);
        // Counting from here makes the first periodic save wait a full interval.
        lastSavedPlayTime_ = played->PlayedSeconds();
        packAhead_ = true;
        return false;
    }
    std::optional<LevelSnapshot> snapshot = file.read();
    if (!snapshot) {
        lastSavedPlayTime_ = played->PlayedSeconds();
        return false;
    }
    LevelStateRestore restore(std::move(*snapshot));
    // The check comes before begin, so a state that does not fit is set aside and never started.
    if (const std::optional<std::string> misfit = restore.check(runtime(), *played)) {
        file.setAside(*misfit);
        lastSavedPlayTime_ = played->PlayedSeconds();
        return false;
    }
    restore.begin(*played);
    // Read after begin, so any play time it puts back counts as already saved.
    lastSavedPlayTime_ = played->PlayedSeconds();
    restore_ = std::move(restore);
    resumed_ = true;
    // Levels count from 0 in code and from 1 in the log: index 2 is logged as level 3.
    engine::Log::get().info("resuming level " + std::to_string(index + 1) + " after " +
                            std::to_string(static_cast<int>(lastSavedPlayTime_)) + " s of play");
    return true;
}

void LevelResume::PackMasksAhead() {
    // The first save would pack every mask the level starts with; packing them at the end of
    // the frame the level began in (its masks made by then), side by side on the workers,
    // leaves the saves in play only the masks washed since.
    packAhead_ = false;
    if (const ResumableLevel* played = level(); played && !completed_)
        saves_.packAhead(LevelStateCapture::take(runtime(), *played, spray()));
}

void LevelResume::onStart() {
    startRoutine(SaveAtFrameEnds());
}

void LevelResume::onLateUpdate() {
    if (!restore_)
        return;
    ResumableLevel* played = level();
    if (!played) {
        restore_.reset();
        return;
    }
    // The counter rises before the comparison, so attempt number kMostFramesToRestore is the
    // forced one. Until then a false result keeps the restore for the next frame.
    const bool force = ++framesRestoring_ >= kMostFramesToRestore;
    if (restore_->applyWhenReady(runtime(), *played, spray(), force))
        restore_.reset();
}

engine::Routine LevelResume::SaveAtFrameEnds() {
    for (;;) {
        co_await engine::WaitEndOfFrame{};
        if (packAhead_)
            PackMasksAhead();
        SaveIfDue();
    }
}

// A pending restore blocks saving because a capture taken then could replace the good state with a
// half-restored one.
bool LevelResume::InPlay() const {
    return begun_ && !completed_ && !restore_ && level();
}

bool LevelResume::SaveIfDue() {
    const ResumableLevel* played = level();
    // The interval is measured in play time, not clock time.
    if (!played || played->PlayedSeconds() - lastSavedPlayTime_ < kSaveInterval || !InPlay())
        return false;
    // Only the snapshot needs this frame; packing and writing it leave the frame.
    LevelSnapshot snapshot = LevelStateCapture::take(runtime(), *played, spray());
    lastSavedPlayTime_ = snapshot.playTime;
    // The file is made in its own statement because snapshot.level has to be read before the
    // snapshot is moved into the queue.
    LevelStateFile file = fileFor(runtime(), snapshot.level);
    saves_.queue(std::move(file), std::move(snapshot));
    return true;
}

// Ignores the interval and reports the result of the write, unlike SaveIfDue, which only queues
// one.
bool LevelResume::SaveNow() {
    if (!InPlay())
        return false;
    const LevelSnapshot snapshot = LevelStateCapture::take(runtime(), *level(), spray());
    lastSavedPlayTime_ = snapshot.playTime;
    return saves_.write(fileFor(runtime(), snapshot.level), snapshot);
}

void LevelResume::LevelCompleted() {
    if (completed_)
        return;
    // Set before the discard so that a later focus loss or quit finds InPlay false and does not
    // write the finished level's state again.
    completed_ = true;
    restore_.reset();
    if (const ResumableLevel* played = level())
        saves_.discard(fileFor(runtime(), played->PlayedLevel()));
}

// Regaining focus does nothing; only losing it saves.
void LevelResume::onApplicationFocus(bool focused) {
    if (!focused)
        SaveNow();
}

void LevelResume::onApplicationPause(bool paused) {
    if (paused)
        SaveNow();
}

void LevelResume::onApplicationQuit() {
    SaveNow();
}

}  // namespace game
