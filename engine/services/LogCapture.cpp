/*
 * Registers a listener that copies each delivered line into a vector, and answers questions about
 * that vector under its own mutex, because lines may arrive from other threads.
 */
#include "engine/services/LogCapture.h"

#include <algorithm>

#include "engine/services/Log.h"

namespace engine {

LogCapture::LogCapture() : previousConsoleOutput_(Log::get().consoleOutput()) {
    Log::get().setConsoleOutput(false);
    subscription_ = Log::get().subscribe([this](LogLevel level, const std::string& text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    // Unsubscribing takes the log's mutex, so it waits for a delivery running on another thread.
    // After it, no callback can reach this object through the captured pointer.
    subscription_.reset();
    Log::get().setConsoleOutput(previousConsoleOutput_);
}

std::vector<LogEntry> LogCapture::lines() const {
    // The copy is finished before the lock is released, so callers can iterate over it while new
    // lines arrive.
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogEntry& entry) {
        return entry.text.find(text) != std::string::npos;
    });
}

bool LogCapture::contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogEntry& entry) {
        return entry.level == level && entry.text.find(text) != std::string::npos;
    });
}

std::size_t LogCapture::count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(), [&](const LogEntry& entry) { return entry.level == level; }));
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
