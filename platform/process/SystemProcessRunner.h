#pragma once
// Runs programs with posix_spawnp. The child gets /dev/null as standard input and output
// (its messages would only clutter the game's console; standard error is kept), an empty
// signal mask and default signal handlers whatever the game changed. start() leaves a
// background thread per program that waits for it to exit so no zombie is left; the thread
// holds only itself, so the runner may go away while programs still run.

#include "platform/process/ProcessRunner.h"

namespace platform {

class SystemProcessRunner final : public ProcessRunner {
  public:
    std::optional<int> run(const ArgumentVector& arguments) override;
    bool start(const ArgumentVector& arguments) override;

  private:
    // The child's id, or -1 (with an error in the log) if it could not be started.
    static int spawn(const ArgumentVector& arguments);
};

}  // namespace platform
