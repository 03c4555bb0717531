#pragma once
// Where a level's saved state lives and how it is written, read, set aside and dropped. One
// file per level in the data folder, beside the preferences file that holds the saved record:
// "level-<N>.resume" (N one-based). The record's text never holds any of it.
//
// Writes are atomic (engine::AtomicFile: temporary file, flush, rename), so a game killed at
// any moment leaves the previous state or the new one, whole. A file that is not a state of
// this game, or is damaged, is renamed to "<file>.bad" (replacing an older one) with one
// warning in the log, and reads as no state.

#include <filesystem>
#include <optional>
#include <string>

#include "game/resume/LevelSnapshot.h"

namespace game {

class MaskPackCache;

class LevelStateFile {
  public:
    // `dataFolder` is the game's data folder (Application::persistentDataPath()).
    LevelStateFile(std::filesystem::path dataFolder, int level);

    static std::filesystem::path pathFor(const std::filesystem::path& dataFolder, int level);
    const std::filesystem::path& path() const { return path_; }

    // Whether a file is there to offer (it is read, and checked, only when resumed).
    bool exists() const;
    // Replaces the state with `snapshot`; false with the reason in `error` when it could not.
    // `masks` keeps the packed masks of earlier writes (see MaskPackCache).
    bool write(const LevelSnapshot& snapshot, std::string* error = nullptr,
               MaskPackCache* masks = nullptr) const;
    // The saved state, or nothing: no file, or one that was moved aside (with its warning).
    // A state of another level counts as foreign.
    std::optional<LevelSnapshot> read() const;
    // Moves the file aside with a warning that says why.
    void setAside(const std::string& reason) const;
    // Deletes the state (a fresh start, a completed level). Nothing there is fine.
    void discard() const;

  private:
    std::filesystem::path path_;
    int level_;
};

}  // namespace game
