#include "platform/analytics/RemoteValuesFile.h"

#include <string>
#include <system_error>

#include "engine/reflect/JsonReader.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

std::optional<Json> section(const Json& document, const char* name,
                            const std::filesystem::path& file) {
    const auto found = document.find(name);
    if (found == document.end())
        return std::nullopt;
    if (!found->is_object()) {
        Log::get().warning("Remote values file " + file.string() + ": \"" + name +
                           "\" is not an object; it is ignored");
        return std::nullopt;
    }
    return *found;
}

}  // namespace

RemoteValuesFile::Contents RemoteValuesFile::read(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return {};
    std::string error;
    const std::optional<std::string> text = AtomicFile::read(file, &error);
    if (!text) {
        Log::get().warning("Remote values unavailable: " + error);
        return {};
    }
    JsonReadError readError;
    const std::optional<Json> parsed =
        JsonReader::parse(*text, JsonReader::Options{.comments = true}, &readError);
    if (!parsed) {
        Log::get().warning("Remote values file " + file.string() + " is not valid JSON (" +
                           readError.message + "); no remote values are used");
        return {};
    }
    const Json& document = *parsed;
    if (!document.is_object()) {
        Log::get().warning("Remote values file " + file.string() +
                           " does not hold a JSON object; no remote values are used");
        return {};
    }
    return {section(document, "config", file), section(document, "settings", file)};
}

}  // namespace engine
