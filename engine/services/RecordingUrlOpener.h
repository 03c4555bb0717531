#pragma once
// A URL opener that only remembers what it was asked to open, for tests and headless runs.

#include <string>
#include <vector>

#include "engine/services/UrlOpener.h"

namespace engine {

class RecordingUrlOpener final : public UrlOpener {
  public:
    // Records the address and returns `result` (true unless set otherwise).
    bool open(const std::string& url) override;

    const std::vector<std::string>& urls() const { return urls_; }
    void clear() { urls_.clear(); }
    // What open() answers from now on, to test callers that handle a failed open.
    void setResult(bool result) { result_ = result; }

  private:
    std::vector<std::string> urls_;
    bool result_ = true;
};

}  // namespace engine
