#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/ui/GuiLabel.h"

namespace engine {

class Runtime;

// The immediate-mode labels of a frame. Components add them from their onGui step; the
// renderer runs the GUI pass with runGuiPass() and then draws labels(). Each pass starts from
// an empty list, so a label shows for exactly the frames whose onGui adds it.
//
// The runtime calls onGui only from an attached FrameRenderer (Runtime::setRenderer); headless
// runs that want the GUI step attach a UiSnapshotRenderer.
class GuiLabels : public RuntimeSystem {
  public:
    static constexpr SystemSlot kSlot = SystemSlot::GuiLabels;
    explicit GuiLabels(Runtime& runtime) : runtime_(runtime) {}
    static GuiLabels& of(Runtime& runtime);

    // Adds a label to this frame's list; the rect is in GUI space (see GuiLabel).
    void label(const Rect& rect, std::string text, const GuiStyle& style = {});

    // Clears the list and runs every live component's onGui step.
    void runGuiPass();

    const std::vector<GuiLabel>& labels() const { return labels_; }
    // The frame the list was made in (the last GUI pass), or -1 before the first.
    std::int64_t frame() const { return frame_; }

    // Labels added outside a GUI pass would show until the next pass; they are dropped at the
    // end of any frame that had no pass.
    void endOfFrame(Runtime& runtime) override;

  private:
    Runtime& runtime_;
    std::vector<GuiLabel> labels_;
    std::int64_t frame_ = -1;
};

}  // namespace engine
