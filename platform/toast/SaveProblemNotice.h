#pragma once
// Tells the player, as a toast, that the game's progress cannot be saved and why (the file or
// folder and the system's reason), once when the preferences start failing to write; told
// again only after a write has worked in between. Made with the runtime by the game's set-up
// (SaveProblemNotice::of); it looks at the preferences after the per-frame work of every
// frame, just before the toasts move on, so the toast shows in the frame after the failure.

#include "engine/core/RuntimeSystem.h"

namespace platform {

class SaveProblemNotice final : public engine::RuntimeSystem {
  public:
    static constexpr engine::SystemSlot kSlot = engine::SystemSlot::SaveProblemNotice;
    // The toast's text begins with this; the reason follows.
    static constexpr const char* kText = "Progress cannot be saved: ";

    static SaveProblemNotice& of(engine::Runtime& runtime);

    explicit SaveProblemNotice(engine::Runtime&) {}

    void afterUpdate(engine::Runtime& runtime) override;

  private:
    bool told_ = false;  // about the failure going on now
};

}  // namespace platform
