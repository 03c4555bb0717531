#pragma once
// Opens addresses with the desktop's opener program ("xdg-open" unless told otherwise). The
// program is started directly with posix_spawnp and gets the address as its single argument:
// no shell ever sees it, so quotes, ';' or "$(...)" in an address are just characters.
//
// open() returns as soon as the program has started. A background thread per started program
// waits for it to exit so no zombie is left; it holds only shared state, so the opener may be
// destroyed while programs still run. The program's standard input is /dev/null, and it
// starts with an empty signal mask and default signal handlers whatever the game changed.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/services/UrlOpener.h"

namespace engine {

class SystemUrlOpener final : public UrlOpener {
  public:
    explicit SystemUrlOpener(std::string program = "xdg-open");

    // Starts the program with the address. False (with an error in the log) if the program
    // cannot be started, or if the address is empty or starts with '-', which the program
    // would read as an option.
    bool open(const std::string& url) override;

    const std::string& program() const { return program_; }

    // Programs started by this opener that have not exited (and been reaped) yet.
    std::size_t runningPrograms() const;
    // Waits until every started program has exited and been reaped, or the timeout passed.
    // True if none is left running.
    bool waitForPrograms(std::chrono::milliseconds timeout) const;

  private:
    struct Children;

    std::string program_;
    std::shared_ptr<Children> children_;
};

}  // namespace engine
