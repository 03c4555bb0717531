#pragma once
// The runtime's sharing services, made on first use (Sharing::of(runtime)): the clipboard the
// share panel copies to. Headless it is a RecordingClipboard that keeps the last text; the
// window sets one backed by the system's clipboard. Takes no part in the frame.

#include <memory>

#include "engine/core/RuntimeSystem.h"
#include "platform/share/Clipboard.h"

namespace platform {

class Sharing final : public engine::RuntimeSystem {
  public:
    static constexpr engine::SystemSlot kSlot = engine::SystemSlot::Sharing;

    static Sharing& of(engine::Runtime& runtime);

    explicit Sharing(engine::Runtime& runtime);
    ~Sharing() override;

    Clipboard& clipboard() { return *clipboard_; }
    // Replaces the clipboard; null goes back to the recording one.
    void setClipboard(std::unique_ptr<Clipboard> clipboard);

  private:
    std::unique_ptr<Clipboard> clipboard_;
};

}  // namespace platform
