/*
 * Keeps one scratch folder per process, reached through folder(). Each input calls fresh() first
 * and then write(), because fresh() deletes whatever was written before.
 */
#include "fuzz/FuzzScratch.h"

#include <unistd.h>

#include <fstream>
#include <string>
#include <system_error>

namespace fuzz {

namespace {

class Folder {
  public:
    // The process id in the name keeps fuzzers running side by side out of each other's files.
    Folder()
        : path_(std::filesystem::temp_directory_path() /
                ("korvane-fuzz-" + std::to_string(::getpid()))) {}
    ~Folder() {
        // With an error code, remove_all() reports a failure instead of throwing, which would end
        // the program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Built on first use and destroyed at normal exit. An abort skips the destructor, so the files of
// a failing input stay on disk.
Folder& folder() {
    static Folder instance;
    return instance;
}

}  // namespace

const std::filesystem::path& FuzzScratch::fresh() {
    const std::filesystem::path& path = folder().path();
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    // This overload throws on failure, so a target does not go on without its folder.
    std::filesystem::create_directories(path);
    return path;
}

void FuzzScratch::write(const std::filesystem::path& relative, std::string_view contents) {
    const std::filesystem::path file = folder().path() / relative;
    // `relative` may name folders that do not exist yet, such as "content/templates".
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

}  // namespace fuzz
