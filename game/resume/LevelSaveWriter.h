#pragma once
// Writes a level's saved state (LevelStateFile) for LevelResume, off the frame where it can.
// The periodic saves go to a writer thread of its own: the frame only takes the snapshot, and
// packing the changed masks and writing and flushing the file happen beside the next frames.
// Saves are written one at a time, in the order they were taken; a save still waiting when a
// newer one comes is dropped for it, so an older state never replaces a newer one. The
// synchronous calls (write, discard) drop the waiting save and wait for the one being written
// first, so the file ends as they leave it.
//
// The thread starts with the first queued save, in the process that queues it: a forked child,
// which has none of its parent's threads, starts its own, and where no thread can start the
// save is written at once. A failed write logs one warning, from whichever thread wrote, until
// a write works again. Destruction writes the waiting save and joins the thread.

#include <cstddef>
#include <memory>

#include "game/resume/LevelSnapshot.h"
#include "game/resume/LevelStateFile.h"

namespace game {

class LevelSaveWriter {
  public:
    LevelSaveWriter();
    ~LevelSaveWriter();
    LevelSaveWriter(const LevelSaveWriter&) = delete;
    LevelSaveWriter& operator=(const LevelSaveWriter&) = delete;

    // Writes `snapshot` to `file` on the writer thread (here, when no thread can start).
    void queue(LevelStateFile file, LevelSnapshot snapshot);
    // Writes `snapshot` to `file` now: a queued save still waiting (older) is dropped, the one
    // being written is waited for. False when the write failed.
    bool write(const LevelStateFile& file, const LevelSnapshot& snapshot);
    // Deletes `file`; no save queued before is written after.
    void discard(const LevelStateFile& file);
    // Returns once every save queued so far is written (or has failed).
    void waitUntilWritten();
    // A queued save is waiting or being written.
    bool busy();
    // Packs the masks of `snapshot` ahead of the first save (MaskPackCache::packAll).
    void packAhead(const LevelSnapshot& snapshot);

  private:
    struct State;
    State& state();
    static void run(State& state);

    std::unique_ptr<State> state_;
};

}  // namespace game
