#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/SceneEntry.h"

namespace engine {

// The build list of a content folder, from its build.json:
//   {"scenes": [{"name": "MainMenu", "file": "scenes/MainMenu.json"}, ...]}
// Positions in the list are the scenes' build indices. Throws SceneFileError.
class BuildListFile {
  public:
    static std::vector<SceneEntry> read(const std::filesystem::path& contentFolder);
};

}  // namespace engine
