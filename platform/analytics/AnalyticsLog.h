#pragma once
// Reads an analytics file written by JsonLinesFile back into its events, oldest first. A line
// that is not a complete JSON object (typically the last one, cut short by a crash) is
// skipped; each skipped line is listed with its number and reason, and reported as a warning
// in the log. Blank lines are ignored. A missing file reads as no events.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/reflect/Json.h"

namespace platform {

class AnalyticsLog {
  public:
    struct SkippedLine {
        std::size_t lineNumber = 0;  // 1-based
        std::string reason;
    };

    static AnalyticsLog read(const std::filesystem::path& file);

    const std::vector<engine::Json>& events() const { return events_; }
    const std::vector<SkippedLine>& skippedLines() const { return skipped_; }
    std::size_t size() const { return events_.size(); }
    bool empty() const { return events_.empty(); }
    const engine::Json& operator[](std::size_t index) const { return events_.at(index); }
    // False if the file did not exist or could not be opened.
    bool found() const { return found_; }

  private:
    std::vector<engine::Json> events_;
    std::vector<SkippedLine> skipped_;
    bool found_ = false;
};

}  // namespace platform
