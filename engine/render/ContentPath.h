#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Turns a path written in a content file ("meshes/car.obj") into a file inside the content
// folder, refusing anything that would reach outside it: absolute paths, ".." steps above
// the folder, and links that lead out of it.
class ContentPath {
  public:
    // The file, or nothing with the reason in `problem`.
    static std::optional<std::filesystem::path> resolve(const std::filesystem::path& contentFolder,
                                                        std::string_view relative,
                                                        std::string* problem = nullptr);
};

}  // namespace engine
