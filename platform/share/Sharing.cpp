#include "platform/share/Sharing.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "platform/share/RecordingClipboard.h"

namespace platform {

Sharing& Sharing::of(engine::Runtime& runtime) {
    return runtime.system<Sharing>();
}

Sharing::Sharing(engine::Runtime&)
    : clipboard_(std::make_unique<RecordingClipboard>()),
      runner_(std::make_unique<SystemProcessRunner>()) {
    makePanel();
}

Sharing::~Sharing() = default;

void Sharing::setClipboard(std::unique_ptr<Clipboard> clipboard) {
    clipboard_ = clipboard ? std::move(clipboard) : std::make_unique<RecordingClipboard>();
    makePanel();
}

void Sharing::setRunner(std::unique_ptr<ProcessRunner> runner) {
    runner_ = runner ? std::move(runner) : std::make_unique<SystemProcessRunner>();
    makePanel();
}

// The panel holds references to the clipboard and the runner, so it is made again whenever
// either is replaced; what it was showing stays on show.
void Sharing::makePanel() {
    auto panel = std::make_unique<SharePanel>(*clipboard_, *runner_);
    if (panel_ && panel_->isOpen())
        panel->share(panel_->content());
    panel_ = std::move(panel);
}

}  // namespace platform
