#pragma once
// Appends JSON objects to a file, one compact object per line ("JSON lines"). Each line goes
// to the operating system in a single write as soon as it is appended, so a crash of the game
// loses at most the line being written. If the file ends in a partial line (a crash in the
// middle of a write), a line break is put after it first, so new lines stay readable and only
// the broken one is lost.
//
// The file and its folder are created on the first append, and again when they were removed
// while the file was open (a data folder deleted mid-run); each append checks the path.
// Texts that are not valid UTF-8 are written with the replacement character instead of
// failing. Main thread only.

#include <filesystem>

#include "engine/reflect/Json.h"

namespace platform {

class JsonLinesFile {
  public:
    explicit JsonLinesFile(std::filesystem::path file);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    // Writes the object and a line break. On failure logs an error naming the file and the
    // reason (once, until a later append succeeds again) and returns false.
    bool append(const engine::Json& object);

    const std::filesystem::path& file() const { return file_; }

  private:
    bool open(std::string& error);
    // Whether the open file is still the one at the path (not removed or replaced).
    bool stillAtPath() const;
    bool writeAll(const std::string& bytes, std::string& error);
    void close();

    std::filesystem::path file_;
    int fd_ = -1;
    bool failureReported_ = false;
};

}  // namespace platform
