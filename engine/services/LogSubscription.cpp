/*
 * Hands a listener's id from token to token and empties the source, so that one token at a time is
 * responsible for unsubscribing it.
 */
#include "engine/services/LogSubscription.h"

#include <utility>

#include "engine/services/Log.h"

namespace engine {

LogSubscription::LogSubscription(LogSubscription&& other) noexcept
    : log_(std::exchange(other.log_, nullptr)), id_(std::exchange(other.id_, 0)) {}

LogSubscription& LogSubscription::operator=(LogSubscription&& other) noexcept {
    if (this != &other) {
        // Drop the current listener first: overwriting its id would leave it subscribed with no
        // owner.
        reset();
        log_ = std::exchange(other.log_, nullptr);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

LogSubscription::~LogSubscription() {
    reset();
}

void LogSubscription::reset() {
    if (log_ != nullptr) {
        log_->unsubscribe(id_);
        log_ = nullptr;
        id_ = 0;
    }
}

}  // namespace engine
