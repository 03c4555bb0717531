#pragma once
// Reading a small JSON settings file of the data folder (the ad networks', the network's):
// the file is optional, and whatever is wrong with it (unreadable, not JSON,
// nested too deep, not an object) is said in one warning and leaves the caller on its
// defaults. Reads through JsonReader, so these files are held to the same limits as every
// other file the game reads.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/reflect/Json.h"

namespace engine {

class JsonSettingsFile {
  public:
    // The object in `file`; nullopt without a warning when there is no file, nullopt with one
    // warning naming `what` (e.g. "Network settings") when it cannot be used.
    static std::optional<Json> readObject(const std::filesystem::path& file,
                                          const std::string& what);
};

}  // namespace engine
