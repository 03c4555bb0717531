#pragma once
// The desktop's share sheet: an in-game panel that lists the shared files and the share text
// and offers two actions, copy to the clipboard (the text, then each file's path on its own
// line) and open the folder of the files with the system opener (xdg-open, as an argument
// vector). share() opens the panel with the content; close() hides it. The window draws it
// from isOpen() and content(). The clipboard and the runner are not owned and must outlive
// the panel.

#include <filesystem>

#include "platform/process/ProcessRunner.h"
#include "platform/share/Clipboard.h"
#include "platform/share/ShareSheet.h"

namespace platform {

class SharePanel final : public ShareSheet {
  public:
    static constexpr const char* kOpener = "xdg-open";

    SharePanel(Clipboard& clipboard, ProcessRunner& runner);

    void share(const ShareContent& content) override;
    bool isOpen() const { return open_; }
    const ShareContent& content() const { return content_; }
    void close() { open_ = false; }

    // The text for the clipboard: the share text, then one file path a line.
    std::string clipboardText() const;
    bool copyToClipboard();
    // Opens the folder of the last file; false when there is none or the opener fails.
    bool openFolder();

  private:
    Clipboard& clipboard_;
    ProcessRunner& runner_;
    ShareContent content_;
    bool open_ = false;
};

}  // namespace platform
