#pragma once
// Watches the remote values file for a service that has no values yet: the file is read again
// only when it has appeared, gone or changed (size or modification time) since the last read,
// so an updater that writes it later is seen, and polling every frame costs one stat of the
// file, with no repeated warnings about a file that stays unusable.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/analytics/RemoteValuesFile.h"

namespace platform {

class RemoteValuesWatch {
  public:
    explicit RemoteValuesWatch(std::filesystem::path file);

    // Reads the file now and remembers what it looked like.
    RemoteValuesFile::Contents read();
    // Reads the file if it differs from the last read (or was never read); otherwise nothing.
    std::optional<RemoteValuesFile::Contents> readIfChanged();

    const std::filesystem::path& file() const { return file_; }

  private:
    struct Signature {
        bool exists = false;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written{};
        bool operator==(const Signature&) const = default;
    };
    Signature look() const;

    std::filesystem::path file_;
    std::optional<Signature> last_;
};

}  // namespace platform
