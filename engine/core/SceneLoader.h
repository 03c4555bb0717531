#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/LayerTable.h"
#include "engine/reflect/Json.h"

namespace engine {

class Scene;

// A scene file or template that cannot be loaded. The message names the file, and where it
// applies the object, the component and the field.
class SceneFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Builds scenes from scene files (see docs/ARCHITECTURE.md for the format).
class SceneLoader {
  public:
    SceneLoader(std::filesystem::path contentFolder, const LayerTable& layers);

    // Reads and parses a file; safe to call off the main thread.
    static Json readDocument(const std::filesystem::path& file);
    // Reads and parses a file and makes the costly assets it asks for (the registry's
    // prefetchers), so a background load leaves build() little to make; safe to call off the
    // main thread.
    static Json readAndPrefetch(const std::filesystem::path& file);

    // Creates the document's objects and components in a scene that is not running yet,
    // after prefetching the costly assets it asks for. All or nothing: on error it throws
    // SceneFileError, and the caller discards the scene.
    void build(const Json& document, const std::filesystem::path& file, Scene& into) const;

  private:
    std::filesystem::path contentFolder_;
    const LayerTable& layers_;
};

}  // namespace engine
