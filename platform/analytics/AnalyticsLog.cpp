/*
 * Reads the whole file into memory, then walks it line by line, sorting each non-blank line into
 * events or skipped lines. A bad line never stops the reading.
 */
#include "platform/analytics/AnalyticsLog.h"

#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/reflect/JsonReader.h"
#include "engine/services/Log.h"

namespace platform {

namespace {

// Counts '\r' as blank, so an empty line ending in "\r\n" is ignored too.
bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

}  // namespace

AnalyticsLog AnalyticsLog::read(const std::filesystem::path& file) {
    AnalyticsLog log;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return log;
    log.found_ = true;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    std::size_t start = 0;
    std::size_t lineNumber = 0;
    while (start < text.size()) {
        // Counted before the blank check, so reported numbers match the file's own lines.
        ++lineNumber;
        const std::size_t end = text.find('\n', start);
        const bool terminated = end != std::string::npos;
        const std::string_view line(text.data() + start, (terminated ? end : text.size()) - start);
        // For "{}\n{" the first line ends at 2 and start becomes 3; the second has no break, so
        // start becomes 4, the size, and the loop ends.
        start = terminated ? end + 1 : text.size();
        if (isBlank(line))
            continue;

        std::optional<engine::Json> event = engine::JsonReader::parse(line);
        if (event && event->is_object()) {
            log.events_.push_back(std::move(*event));
            continue;
        }
        std::string reason;
        if (!event)
            reason = terminated ? "not valid JSON" : "incomplete last line";
        else
            reason = "not a JSON object";
        engine::Log::get().warning("Analytics file " + file.string() + ": line " +
                                   std::to_string(lineNumber) + " skipped (" + reason + ")");
        log.skipped_.push_back({lineNumber, std::move(reason)});
    }
    return log;
}

}  // namespace platform
