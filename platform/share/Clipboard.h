#pragma once
// The system clipboard as far as the share panel needs it: put a text there. The window
// gives one backed by SDL; tests use RecordingClipboard.

#include <string>

namespace platform {

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // True if the text is on the clipboard now.
    virtual bool setText(const std::string& text) = 0;
};

}  // namespace platform
