/*
 * Replaces the kept draw list, then runs the GUI pass before copying the labels, so that they
 * belong to the same frame.
 */
#include "engine/ui/UiSnapshotRenderer.h"

#include "engine/ui/GuiLabels.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

void UiSnapshotRenderer::render(Runtime& runtime) {
    drawList_ = UiDrawList::build(runtime);
    GuiLabels& gui = GuiLabels::of(runtime);
    gui.runGuiPass();
    labels_ = gui.labels();
    ++framesRendered_;
}

}  // namespace engine
