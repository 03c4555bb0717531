#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/GuiLabel.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

// A frame renderer that draws nothing: it runs the GUI pass and keeps what a real renderer
// would have drawn of the UI in the last frame. Lets headless runs and tests have onGui steps
// and see the frame's UI:
//
//   UiSnapshotRenderer snapshot;
//   runtime.setRenderer(&snapshot);   // detach before the snapshot goes away
//
// The draw list's graphic pointers are only good until the end of the frame that made them;
// the copied colours, corners and labels stay good.
class UiSnapshotRenderer : public FrameRenderer {
  public:
    void render(Runtime& runtime) override;

    std::int64_t framesRendered() const { return framesRendered_; }
    const std::vector<GuiLabel>& labels() const { return labels_; }
    const std::vector<UiDrawItem>& drawList() const { return drawList_; }

  private:
    std::int64_t framesRendered_ = 0;
    std::vector<GuiLabel> labels_;
    std::vector<UiDrawItem> drawList_;
};

}  // namespace engine
