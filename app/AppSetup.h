#pragma once

#include <filesystem>
#include <memory>

#include "app/CommandLine.h"
#include "engine/core/Runtime.h"

namespace app {

// Registers every component class and content texture a scene file may name.
void registerComponents();

// The temporary cache's folder inside a data folder given with --data-dir.
inline constexpr const char* kCacheFolderName = "cache";

// A runtime for the command line's data and content folders, with the content's build list,
// and the command line's --offline (Connectivity's flag) and --launch-data (the launch data of
// Notifications). With --data-dir the temporary cache is kCacheFolderName inside it. The
// content folder is found by ContentLocator. Throws engine::SceneFileError when the build
// list is wanted and no content folder is found or its build list cannot be read.
std::unique_ptr<engine::Runtime> makeRuntime(const CommandLine& line, bool withBuildList);

}  // namespace app
