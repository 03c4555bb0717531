#include "platform/share/Sharing.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "platform/share/RecordingClipboard.h"

namespace platform {

Sharing& Sharing::of(engine::Runtime& runtime) {
    return runtime.system<Sharing>();
}

Sharing::Sharing(engine::Runtime&) : clipboard_(std::make_unique<RecordingClipboard>()) {}

Sharing::~Sharing() = default;

void Sharing::setClipboard(std::unique_ptr<Clipboard> clipboard) {
    clipboard_ = clipboard ? std::move(clipboard) : std::make_unique<RecordingClipboard>();
}

}  // namespace platform
