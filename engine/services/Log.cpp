#include "engine/services/Log.h"

#include <cstdio>

namespace engine {

namespace {

// A listener that logs starts a nested delivery. Past this depth the nested line is still
// printed but no longer delivered, so two listeners echoing each other cannot recurse forever.
constexpr int kMaxDeliveryDepth = 8;

}  // namespace

Log& Log::get() {
    static Log log;
    return log;
}

void Log::write(LogLevel level, std::string_view message) {
    if (!enabled()) {
        return;
    }
    std::lock_guard lock(mutex_);
    if (consoleOutput()) {
        printToConsole(level, message);
    }
    if (entries_.empty() || deliveryDepth_ >= kMaxDeliveryDepth) {
        return;
    }
    // Deliver from a snapshot: listeners may subscribe or unsubscribe while we iterate.
    const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    const std::string text(message);
    // Restores the depth even if a listener throws.
    struct DepthScope {
        int& depth;
        explicit DepthScope(int& d) : depth(d) { ++depth; }
        ~DepthScope() { --depth; }
    } scope(deliveryDepth_);
    for (const auto& entry : snapshot) {
        if (entry->active) {
            entry->listener(level, text);
        }
    }
}

LogSubscription Log::subscribe(Listener listener) {
    if (!listener) {
        return {};
    }
    std::lock_guard lock(mutex_);
    auto entry = std::make_shared<Entry>();
    entry->id = nextId_++;
    entry->listener = std::move(listener);
    entries_.push_back(entry);
    return LogSubscription(this, entry->id);
}

void Log::unsubscribe(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if ((*it)->id == id) {
            (*it)->active = false;
            entries_.erase(it);
            return;
        }
    }
}

void Log::printToConsole(LogLevel level, std::string_view message) {
    if (level == LogLevel::Info) {
        std::fwrite(message.data(), 1, message.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        return;
    }
    const char* prefix = level == LogLevel::Warning ? "warning: " : "error: ";
    std::fputs(prefix, stderr);
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace engine
