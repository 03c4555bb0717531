#pragma once
// Collects log lines while it lives, for tests and tools that check what was logged. Console
// output is silenced while a capture is alive and restored to its previous setting afterwards,
// so captures may nest (destroy them in reverse order of creation).

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/LogLevel.h"
#include "engine/services/LogSubscription.h"

namespace engine {

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;

    bool operator==(const LogEntry&) const = default;
};

class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy of every line captured so far, oldest first.
    std::vector<LogEntry> lines() const;
    // True if any captured line contains the text.
    bool contains(std::string_view text) const;
    // True if any captured line of this level contains the text.
    bool contains(LogLevel level, std::string_view text) const;
    std::size_t count(LogLevel level) const;
    void clear();

  private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> lines_;
    bool previousConsoleOutput_ = true;
    LogSubscription subscription_;  // last member: unsubscribes before lines_ goes away
};

}  // namespace engine
