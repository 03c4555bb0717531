/*
 * Loads build.json from the content folder and checks it entry by entry, stopping at the first
 * problem, so a caller gets either a complete, non-empty list in file order or an exception.
 */
#include "engine/core/BuildListFile.h"

#include <set>

#include "engine/core/SceneLoader.h"

namespace engine {

std::vector<SceneEntry> BuildListFile::read(const std::filesystem::path& contentFolder) {
    const auto file = contentFolder / "build.json";
    const Json doc = SceneLoader::readDocument(file);
    // Each call throws, which is why the checks below carry on without a return after it.
    auto fail = [&](const std::string& message) {
        throw SceneFileError(file.string() + ": " + message);
    };
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
        fail("expected {\"scenes\": [{\"name\": ..., \"file\": ...}]}");
    std::vector<SceneEntry> entries;
    std::set<std::string> names;
    const Json& scenes = doc["scenes"];
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const Json& s = scenes[i];
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
            !s.contains("file") || !s["file"].is_string())
            fail("scenes[" + std::to_string(i) + "]: each scene needs a \"name\" and a \"file\"");
        SceneEntry entry{s["name"].get<std::string>(), s["file"].get<std::string>(), {}};
        if (!names.insert(entry.name).second)
            fail("scene '" + entry.name + "' is listed twice");
        // Normalising first folds inner dots: scenes/../a.json becomes a.json and passes, while
        // scenes/../../a.json becomes ../a.json and is refused.
        if (entry.file.is_absolute() || entry.file.lexically_normal().string().starts_with(".."))
            fail("scene file '" + entry.file.string() + "' must lie inside the content folder");
        entries.push_back(std::move(entry));
    }
    if (entries.empty())
        fail("the build list is empty");
    return entries;
}

}  // namespace engine
