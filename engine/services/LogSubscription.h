#pragma once
// A listener's place in the log. While the token is alive its listener receives every line;
// destroying it (or calling reset()) removes the listener. Move-only, so exactly one owner
// decides when listening stops.

#include <cstdint>

namespace engine {

class Log;

class LogSubscription {
  public:
    LogSubscription() = default;
    LogSubscription(LogSubscription&& other) noexcept;
    LogSubscription& operator=(LogSubscription&& other) noexcept;
    LogSubscription(const LogSubscription&) = delete;
    LogSubscription& operator=(const LogSubscription&) = delete;
    ~LogSubscription();

    // Stops listening now. Once this returns the listener is never called again, not even by a
    // line that another thread is delivering at the same moment.
    void reset();

    // True while this token still holds a listener.
    bool active() const { return log_ != nullptr; }

  private:
    friend class Log;
    LogSubscription(Log* log, std::uint64_t id) : log_(log), id_(id) {}

    Log* log_ = nullptr;  // not owned; the process-wide log outlives every subscription
    std::uint64_t id_ = 0;
};

}  // namespace engine
