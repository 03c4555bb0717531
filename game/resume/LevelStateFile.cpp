/*
 * Keeps one level's saved state on disk. write() encodes a snapshot in full before the file is
 * touched, and read() decodes and checks the level number. A file that fails either step goes
 * through setAside(), so the next read finds no state. The level number is held zero-based and
 * gains one only in file names and messages.
 */
#include "game/resume/LevelStateFile.h"

#include <system_error>

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "game/resume/LevelSnapshotCodec.h"

namespace game {

namespace fs = std::filesystem;

LevelStateFile::LevelStateFile(fs::path dataFolder, int level)
    : path_(pathFor(dataFolder, level)), level_(level) {}

fs::path LevelStateFile::pathFor(const fs::path& dataFolder, int level) {
    // Level 0 is kept in "level-1.resume".
    return dataFolder / ("level-" + std::to_string(level + 1) + ".resume");
}

bool LevelStateFile::exists() const {
    std::error_code ec;
    // The error_code form gives false instead of throwing, and a directory of this name does not
    // count.
    return fs::is_regular_file(path_, ec);
}

bool LevelStateFile::write(const LevelSnapshot& snapshot, std::string* error,
                           MaskPackCache* masks) const {
    std::string bytes;
    try {
        bytes = LevelSnapshotCodec::encode(snapshot, masks);
    } catch (const std::exception& e) {
        if (error)
            *error = std::string("could not encode the level state: ") + e.what();
        // The previous file is still whole here, since nothing has been written yet.
        return false;
    }
    return engine::AtomicFile::write(path_, bytes, error);
}

std::optional<LevelSnapshot> LevelStateFile::read() const {
    std::error_code ec;
    // symlink_status() does not follow links, so a link whose target is gone still counts as
    // present and is set aside when the read fails.
    if (!fs::exists(fs::symlink_status(path_, ec)))
        return std::nullopt;
    std::string error;
    const std::optional<std::string> bytes = engine::AtomicFile::read(path_, &error);
    if (!bytes) {
        setAside(error);
        return std::nullopt;
    }
    try {
        LevelSnapshot snapshot = LevelSnapshotCodec::decode(*bytes);
        // Thrown inside the try so that a foreign state takes the same way out as a damaged one:
        // level_ 0 reading a snapshot of level 2 reports "level 3".
        if (snapshot.level != level_)
            throw LevelStateFormatError("it is the state of level " +
                                        std::to_string(snapshot.level + 1));
        return snapshot;
    } catch (const LevelStateFormatError& e) {
        setAside(e.what());
    }
    return std::nullopt;
}

void LevelStateFile::setAside(const std::string& reason) const {
    fs::path aside = path_;
    // += extends the file name itself, giving "level-1.resume.bad"; / would name a child of it.
    aside += ".bad";
    std::error_code ec;
    fs::rename(path_, aside, ec);
    std::string message = "the saved state of level " + std::to_string(level_ + 1) + " ('" +
                          path_.string() + "') cannot be resumed: " + reason;
    if (ec) {
        // Gone or stuck: either way the level starts fresh and never reads it again this run.
        fs::remove(path_, ec);
        message += "; it could not be moved aside and was removed";
    } else {
        message += "; moved to '" + aside.string() + "', the level starts fresh";
    }
    engine::Log::get().warning(message);
}

void LevelStateFile::discard() const {
    std::error_code ec;
    fs::remove(path_, ec);
}

}  // namespace game
