#pragma once
// The process-wide log. Every line goes to the console (info to standard output; warnings and
// errors to standard error with a "warning: " / "error: " prefix) and, word for word without
// any prefix, to every subscribed listener.
//
// Meant for the main thread, but any thread may log: delivery is serialised by a recursive
// mutex, so a listener is never called by two threads at once, and a listener may itself log,
// subscribe or unsubscribe while a line is being delivered. Listeners added during a delivery
// start with the next line; listeners removed during a delivery are not called again.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/LogLevel.h"
#include "engine/services/LogSubscription.h"

namespace engine {

class Log {
  public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static Log& get();

    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void info(std::string_view message) { write(LogLevel::Info, message); }
    void warning(std::string_view message) { write(LogLevel::Warning, message); }
    void error(std::string_view message) { write(LogLevel::Error, message); }
    void write(LogLevel level, std::string_view message);

    // The master switch: while disabled nothing is printed and nothing is delivered.
    void setEnabled(bool enabled) { enabled_.store(enabled); }
    bool enabled() const { return enabled_.load(); }

    // Turns printing to the console on or off; listeners keep receiving lines either way.
    void setConsoleOutput(bool on) { consoleOutput_.store(on); }
    bool consoleOutput() const { return consoleOutput_.load(); }

    // Adds a listener for as long as the returned token lives. An empty function is not added
    // and yields an inactive token.
    [[nodiscard]] LogSubscription subscribe(Listener listener);

  private:
    friend class LogSubscription;

    struct Entry {
        std::uint64_t id = 0;
        Listener listener;
        bool active = true;  // cleared on unsubscribe so an in-flight delivery skips it
    };

    Log() = default;
    void unsubscribe(std::uint64_t id);
    void printToConsole(LogLevel level, std::string_view message);

    std::atomic<bool> enabled_{true};
    std::atomic<bool> consoleOutput_{true};
    std::recursive_mutex mutex_;
    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int deliveryDepth_ = 0;  // how many deliveries are nested on the thread holding mutex_
};

}  // namespace engine
