/*
 * Turns an optional settings file into a JSON object by checking that it exists, reading it,
 * parsing it and testing its shape. The first step that fails ends the call with nullopt, so
 * callers test a single result.
 */
#include "engine/services/JsonSettingsFile.h"

#include "engine/reflect/JsonReader.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"

namespace engine {

std::optional<Json> JsonSettingsFile::readObject(const std::filesystem::path& file,
                                                 const std::string& what) {
    std::error_code ec;
    // With an error code this overload reports false instead of throwing.
    if (!std::filesystem::exists(file, ec))
        return std::nullopt;
    std::string problem;
    const std::optional<std::string> text = AtomicFile::read(file, &problem);
    if (!text) {
        Log::get().warning(what + " unavailable: " + problem);
        return std::nullopt;
    }
    JsonReadError error;
    std::optional<Json> document =
        JsonReader::parse(*text, JsonReader::Options{.comments = true}, &error);
    if (!document) {
        Log::get().warning(what + " " + file.string() + " cannot be read as JSON (" +
                           error.message + "); the defaults are used");
        return std::nullopt;
    }
    // Valid JSON can also be an array or a bare number, which has no members to look up.
    if (!document->is_object()) {
        Log::get().warning(what + " " + file.string() +
                           " do not hold a JSON object; the defaults are used");
        return std::nullopt;
    }
    return document;
}

}  // namespace engine
