#pragma once

#include <string>
#include <vector>

#include "engine/routine/RoutineSet.h"

namespace engine::test {

// Collects what the error sink receives for the test's lifetime, then restores the default.
class ErrorSinkCapture {
  public:
    ErrorSinkCapture() {
        RoutineSet::setErrorSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~ErrorSinkCapture() { RoutineSet::setErrorSink(nullptr); }
    ErrorSinkCapture(const ErrorSinkCapture&) = delete;
    ErrorSinkCapture& operator=(const ErrorSinkCapture&) = delete;

    std::vector<std::string> lines;
};

}  // namespace engine::test
