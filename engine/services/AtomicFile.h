#pragma once
// Whole-file writes that survive a crash. The new contents go to a temporary file in the same
// folder, which is flushed to disk and then renamed over the target; the folder is flushed
// too so the rename itself is durable. Whenever the process dies, the target holds either its
// previous complete contents or the new complete contents, never a mix or a truncated file.
//
// A temporary file left behind by a process that died mid-write is named
// ".<name>.tmp-<pid>-<n>"; the next write to the same target removes those of processes that
// no longer run.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
  public:
    // Replaces the file with `contents`, creating missing parent folders. An existing file
    // keeps its permission bits. On failure returns false, leaves the previous file untouched
    // and, if `error` is given, stores a message naming the file and the reason there.
    static bool write(const std::filesystem::path& file, std::string_view contents,
                      std::string* error = nullptr);

    // The whole file, or nullopt (with a message in `error`) if it cannot be read. Only a
    // regular file is read: a folder, FIFO, socket or device is refused at once, without
    // waiting on it.
    static std::optional<std::string> read(const std::filesystem::path& file,
                                           std::string* error = nullptr);
};

}  // namespace engine
