#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class Scene;

// One scene of the build list: made from a scene file, or by code (tests, tools).
struct SceneEntry {
    std::string name;
    std::filesystem::path file;         // scene file, relative to the content folder
    std::function<void(Scene&)> build;  // used when there is no file
};

}  // namespace engine
