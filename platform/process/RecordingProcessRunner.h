#pragma once
// A process runner for tests: starts nothing, keeps every argument vector it was given (runs
// and starts in one list, in order) and answers run() with the status the test set.

#include <optional>
#include <vector>

#include "platform/process/ProcessRunner.h"

namespace platform {

class RecordingProcessRunner final : public ProcessRunner {
  public:
    std::optional<int> run(const ArgumentVector& arguments) override {
        calls.push_back(arguments);
        return runStatus;
    }
    bool start(const ArgumentVector& arguments) override {
        calls.push_back(arguments);
        return startSucceeds;
    }

    std::vector<ArgumentVector> calls;
    std::optional<int> runStatus = 0;  // nothing: as if the program could not be started
    bool startSucceeds = true;
};

}  // namespace platform
