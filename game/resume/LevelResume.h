#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/resume/LevelSaveWriter.h"
#include "game/resume/LevelStateRestore.h"

namespace engine {
class Runtime;
}

namespace game {

class ResumableLevel;
class WM_Spray;

// Keeps the level in play resumable: its state (every washable's dirt mask and counts, the
// objects already clean, the player's pose, the active nozzle and the play time) is saved
// beside the saved record (LevelStateFile) every kSaveInterval seconds of play, when the game
// pauses, loses focus or goes to the background, and when it quits; each save is one
// snapshot taken at the end of one frame (or between frames), written atomically. The
// periodic saves are written by a writer thread (LevelSaveWriter), so the frame that saves only
// takes the snapshot; every other save and discard is done at once, after the saves before it.
//
// Sits beside the gameplay handler, which calls BeginLevel() once the level has prepared its
// objects. A level starts from its saved state only when that was asked for before it loaded
// (RequestResume: the level selection's Resume, `--level N --resume`); any other start is a
// fresh one and discards the saved state, as does completing the level (LevelCompleted()),
// after which nothing more is written. A state that is damaged or does not fit the level is
// moved aside with one warning (LevelStateFile) and the level starts fresh. A save that fails
// is logged once, as a warning, until one works again.
class LevelResume : public engine::Component {
    KORVANE_COMPONENT(LevelResume)

    // Game seconds of play between saves.
    static constexpr float kSaveInterval = 5.0f;
    // Frames a resumed level waits for its dirt masks before it puts back what it can.
    static constexpr int kMostFramesToRestore = 30;

    // The next start of `level` (zero-based) in this run resumes its saved state.
    static void RequestResume(engine::Runtime& runtime, int level);
    // The level whose next start resumes, if one was asked for and has not started yet.
    static std::optional<int> RequestedResume(engine::Runtime& runtime);
    // Whether `level` has a saved state to offer (it is checked only when resumed).
    static bool HasSavedState(engine::Runtime& runtime, int level);
    static void DiscardSavedState(engine::Runtime& runtime, int level);

    // The level has prepared its objects: resumes it when that was asked for and its state
    // fits (true), otherwise starts it fresh and discards any saved state (false).
    bool BeginLevel();
    // Saves the level's state now (the pause screen opening). False when nothing was saved:
    // not in play (not begun, still restoring, complete) or the write failed.
    bool SaveNow();
    // Saves when kSaveInterval seconds of play have passed since the last save (what the end of
    // every frame asks). True when it took a save; the writer thread writes it.
    bool SaveIfDue();
    // A save SaveIfDue took is still waiting or being written.
    bool IsSaving() { return saves_.busy(); }
    // Returns once every save taken so far is written (or has failed).
    void WaitForSaves() { saves_.waitUntilWritten(); }
    // The level is complete: its saved state goes, and nothing more is written.
    void LevelCompleted();

    // Between a resume's begin and the moment its state is back in place.
    bool IsRestoring() const { return restore_.has_value(); }
    bool IsResumed() const { return resumed_; }

    static void describe(engine::ComponentTypeBuilder<LevelResume>& t);

  protected:
    void onStart() override;
    void onLateUpdate() override;
    void onApplicationFocus(bool focused) override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

  private:
    ResumableLevel* level() const;
    WM_Spray* spray() const;
    engine::Routine SaveAtFrameEnds();
    void PackMasksAhead();
    bool InPlay() const;

    std::optional<LevelStateRestore> restore_;
    LevelSaveWriter saves_;  // keeps the packed masks, so unchanged ones are not packed again
    int framesRestoring_ = 0;
    bool begun_ = false;
    bool completed_ = false;
    bool resumed_ = false;
    bool packAhead_ = false;  // a fresh level's masks are to be packed at the frame's end
    float lastSavedPlayTime_ = 0.0f;
};

}  // namespace game
