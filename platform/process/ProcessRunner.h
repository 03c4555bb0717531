#pragma once
// Starts other programs of the desktop (the session's scheduler, the system opener) with an
// argument vector: the first entry is the program, looked up on PATH; no shell ever sees the
// arguments, so any character in them is just a character. Tests use RecordingProcessRunner
// and check the vectors; the game uses SystemProcessRunner.

#include <optional>
#include <string>
#include <vector>

namespace platform {

using ArgumentVector = std::vector<std::string>;

class ProcessRunner {
  public:
    virtual ~ProcessRunner() = default;

    // Runs the program and waits for it: its exit status, or nothing if it could not be
    // started or did not exit normally. For short programs that answer at once.
    virtual std::optional<int> run(const ArgumentVector& arguments) = 0;
    // Starts the program and returns without waiting. True if it was started.
    virtual bool start(const ArgumentVector& arguments) = 0;
};

}  // namespace platform
