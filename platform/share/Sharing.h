#pragma once
// The runtime's sharing services, made on first use (Sharing::of(runtime)): the share sheet
// the game hands shares to and the clipboard its panel copies to. The sheet is the in-game
// SharePanel (the window draws it; headless it opens and is logged); its clipboard is a
// RecordingClipboard that keeps the last text until the window sets one backed by the
// system's clipboard. A test may set a runner for the panel's open-folder action. Takes no
// part in the frame.

#include <memory>

#include "engine/core/RuntimeSystem.h"
#include "platform/process/ProcessRunner.h"
#include "platform/process/SystemProcessRunner.h"
#include "platform/share/Clipboard.h"
#include "platform/share/SharePanel.h"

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

    // The share sheet of this desktop: the in-game panel.
    SharePanel& panel() { return *panel_; }
    // The programs the panel starts (the folder opener); null goes back to the system's.
    void setRunner(std::unique_ptr<ProcessRunner> runner);

  private:
    void makePanel();

    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<ProcessRunner> runner_;
    std::unique_ptr<SharePanel> panel_;
};

}  // namespace platform
