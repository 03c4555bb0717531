#pragma once
// A clipboard for tests and headless runs: keeps the last text it was given.

#include <string>

#include "platform/share/Clipboard.h"

namespace platform {

class RecordingClipboard final : public Clipboard {
  public:
    bool setText(const std::string& value) override {
        text = value;
        ++writes;
        return true;
    }
    std::string text;
    int writes = 0;
};

}  // namespace platform
