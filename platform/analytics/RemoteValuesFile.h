#pragma once
// The file that stands in for the remote servers: the analytics service's remote configuration
// and the engine's remote settings, in one JSON file of the data folder:
//
//   {
//     "config":   { "maxexclude": "0" },
//     "settings": { "updateCounter": 3, "show_banner": 1, "LovinID": "..." }
//   }
//
// Comments (//) are allowed. A missing file, or a missing section, means nothing was fetched
// for that section. A file that cannot be parsed, or whose top level or section is not an
// object, is reported as a warning and counts as missing.

#include <filesystem>
#include <optional>

#include "engine/reflect/Json.h"

namespace platform {

class RemoteValuesFile {
  public:
    static constexpr const char* kFileName = "remote-config.json";

    struct Contents {
        std::optional<engine::Json> config;    // an object when present
        std::optional<engine::Json> settings;  // an object when present
    };

    static Contents read(const std::filesystem::path& file);
};

}  // namespace platform
