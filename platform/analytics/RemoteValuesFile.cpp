/*
 * Loads the remote values file and splits it into its two optional sections. Each failure ends in
 * empty contents, so callers see one kind of absence whatever the cause, and the log tells the
 * causes apart. The sections are judged separately: a malformed one does not cost the other.
 */
#include "platform/analytics/RemoteValuesFile.h"

#include <string>
#include <system_error>

#include "engine/reflect/JsonReader.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"

namespace platform {

namespace {

// Gives a copy of the named member, since the parsed document goes away when read() returns. An
// absent section is normal and silent; one of the wrong type is logged.
std::optional<engine::Json> section(const engine::Json& document, const char* name,
                                    const std::filesystem::path& file) {
    const auto found = document.find(name);
    if (found == document.end())
        return std::nullopt;
    if (!found->is_object()) {
        engine::Log::get().warning("Remote values file " + file.string() + ": \"" + name +
                                   "\" is not an object; it is ignored");
        return std::nullopt;
    }
    return *found;
}

}  // namespace

RemoteValuesFile::Contents RemoteValuesFile::read(const std::filesystem::path& file) {
    std::error_code ec;
    // A missing file is an ordinary state and gives no warning. With the error code, a failed
    // check does not throw and also counts as missing.
    if (!std::filesystem::exists(file, ec))
        return {};
    std::string error;
    const std::optional<std::string> text = engine::AtomicFile::read(file, &error);
    if (!text) {
        engine::Log::get().warning("Remote values unavailable: " + error);
        return {};
    }
    engine::JsonReadError readError;
    const std::optional<engine::Json> parsed =
        engine::JsonReader::parse(*text, engine::JsonReader::Options{.comments = true}, &readError);
    if (!parsed) {
        engine::Log::get().warning("Remote values file " + file.string() + " is not valid JSON (" +
                                   readError.message + "); no remote values are used");
        return {};
    }
    const engine::Json& document = *parsed;
    // Text such as [1, 2] is valid JSON but has no named sections, so it is turned away before the
    // lookups.
    if (!document.is_object()) {
        engine::Log::get().warning("Remote values file " + file.string() +
                                   " does not hold a JSON object; no remote values are used");
        return {};
    }
    return {section(document, "config", file), section(document, "settings", file)};
}

}  // namespace platform
