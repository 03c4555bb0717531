/*
 * Holds a copy of the last shared content, which both actions read when they are called; closing
 * the panel does not clear it.
 */
#include "platform/share/SharePanel.h"

#include <string>

#include "engine/services/Log.h"

namespace platform {

SharePanel::SharePanel(Clipboard& clipboard, ProcessRunner& runner)
    : clipboard_(clipboard), runner_(runner) {}

void SharePanel::share(const ShareContent& content) {
    content_ = content;
    open_ = true;
}

std::string SharePanel::clipboardText() const {
    std::string text = content_.text;
    for (const std::filesystem::path& file : content_.files) {
        // The line break goes only between entries, so without a share text the first path starts
        // the string.
        if (!text.empty())
            text += '\n';
        text += file.string();
    }
    return text;
}

bool SharePanel::copyToClipboard() {
    const std::string text = clipboardText();
    // With nothing to copy, the clipboard keeps what it had.
    if (text.empty())
        return false;
    return clipboard_.setText(text);
}

bool SharePanel::openFolder() {
    if (content_.files.empty())
        return false;
    const std::filesystem::path folder = content_.files.back().parent_path();
    // A bare name such as "a.png" has an empty parent path.
    if (folder.empty()) {
        engine::Log::get().warning("Share panel: the shared file has no folder to open");
        return false;
    }
    // An absolute path never starts with '-', so the opener cannot read it as an option.
    return runner_.start({kOpener, std::filesystem::absolute(folder).string()});
}

}  // namespace platform
